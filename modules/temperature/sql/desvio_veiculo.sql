-- Sensor drift per vehicle: the difference between the vehicle's display and the
-- reference thermometer (display minus thermometer), over the company's measurements
-- of a period that have both temperatures. A difference exceeds the company's
-- tolerance only when its absolute value is greater than it. The trend is the
-- least-squares slope of the difference over the measurement date, in Cº per 30 days
-- (null with fewer than two dates).
-- Parameters: codigo_empresa, data_inicial (null: a year before data_final),
-- data_final (null: today); codigo_equipamento inside the optional section
-- F_EQUIPAMENTO, switched on for one vehicle.
select eq.codigo_equipamento,
       eq.numero_placa placa,
       substr(vorel_fro.descricao_equipamento(eq.codigo_equipamento), 1, 30) descricao_equipamento,
       count(*) afericoes,
       round(avg(d.diferenca), 2) media_diferenca,
       max(abs(d.diferenca)) maior_diferenca,
       count(*) filter (where abs(d.diferenca) > p.tolerancia_desvio_sensor) acima_tolerancia,
       round(CAST(regr_slope(CAST(d.diferenca AS double precision), d.dia) * 30 AS numeric), 2) tendencia,
       p.tolerancia_desvio_sensor tolerancia
  from vorel_fro.equipamento_ctl_temperatura ctl
       join vorel_fro.equipamento eq on eq.codigo_equipamento = ctl.codigo_equipamento
       join vorel_ven.parametros p on p.codigo_empresa = ctl.codigo_empresa
       cross join lateral (select ctl.temperatura_veiculo - ctl.temperatura_termometro diferenca,
                                  CAST(ctl.data_conferencia - DATE '2000-01-01' AS double precision) dia) d
 where ctl.codigo_empresa = :codigo_empresa
   -- Each bound is a scalar subquery, worked out once: then the row-level policy's
   -- check need not run first, and the (company, date) index serves the period.
   and ctl.data_conferencia between (select coalesce(:data_inicial, CAST(coalesce(:data_final, current_date) - interval '1 year' AS date)))
                                and (select coalesce(:data_final, current_date))
   and ctl.temperatura_veiculo is not null
   and ctl.temperatura_termometro is not null
   and vorel.permissao_empresa(:codigo_empresa) = 1
   /*F_EQUIPAMENTO(I)*/ and ctl.codigo_equipamento = :codigo_equipamento /*F_EQUIPAMENTO(F)*/
 group by eq.codigo_equipamento, eq.numero_placa, p.tolerancia_desvio_sensor
 order by acima_tolerancia desc, maior_diferenca desc, eq.numero_placa, eq.codigo_equipamento
