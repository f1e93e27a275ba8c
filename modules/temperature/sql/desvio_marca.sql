-- Sensor drift per refrigeration-unit brand, as typed on each measurement (blanks
-- around it and letter case ignored; no brand is one group). The same figures as
-- per vehicle, plus how many vehicles the brand covers.
-- Parameters: codigo_empresa, data_inicial (null: a year before data_final),
-- data_final (null: today).
select d.marca,
       count(distinct ctl.codigo_equipamento) veiculos,
       count(*) afericoes,
       round(avg(d.diferenca), 2) media_diferenca,
       max(abs(d.diferenca)) maior_diferenca,
       count(*) filter (where abs(d.diferenca) > p.tolerancia_desvio_sensor) acima_tolerancia,
       round(CAST(regr_slope(CAST(d.diferenca AS double precision), d.dia) * 30 AS numeric), 2) tendencia,
       p.tolerancia_desvio_sensor tolerancia
  from vorel_fro.equipamento_ctl_temperatura ctl
       join vorel_ven.parametros p on p.codigo_empresa = ctl.codigo_empresa
       cross join lateral (select ctl.temperatura_veiculo - ctl.temperatura_termometro diferenca,
                                  CAST(ctl.data_conferencia - DATE '2000-01-01' AS double precision) dia,
                                  nullif(upper(btrim(ctl.marca_equipamento_frio)), '') marca) d
 where ctl.codigo_empresa = :codigo_empresa
   -- Each bound is a scalar subquery, worked out once: then the row-level policy's
   -- check need not run first, and the (company, date) index serves the period.
   and ctl.data_conferencia between (select coalesce(:data_inicial, CAST(coalesce(:data_final, current_date) - interval '1 year' AS date)))
                                and (select coalesce(:data_final, current_date))
   and ctl.temperatura_veiculo is not null
   and ctl.temperatura_termometro is not null
   and vorel.permissao_empresa(:codigo_empresa) = 1
 group by d.marca, p.tolerancia_desvio_sensor
 order by acima_tolerancia desc, maior_diferenca desc, d.marca nulls last
