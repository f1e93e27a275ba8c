-- Due list: the company's vehicles in service (active, unblocked, not written off),
-- each with its latest measurement, taken as the list takes it: the highest
-- identifier among the vehicle's measurements of every company. A vehicle last
-- measured by another company keeps that measurement and its validity; measurements
-- of companies the user may not see are not there for him (the row-level policies),
-- and the vehicles of a company he may not see are not listed either.
-- Parameters: codigo_empresa, dias_aviso (the "due within" window in days).
-- situacao: 1 overdue (also a latest measurement without a date), 2 due within
-- dias_aviso days (today included), 3 valid, 4 never measured, 5 failed: the
-- latest measurement approves no load, so whatever its date the vehicle needs a new
-- check. The codes stay as they were before 5 came, for whoever reads them; the
-- failed ones are listed among the overdue.
-- The verdict and the range tests it reads are the measurement list's own, put in
-- where status and the lateral "r" take them.
select eq.codigo_equipamento,
       eq.numero_placa placa,
       substr(vorel_fro.descricao_equipamento(eq.codigo_equipamento), 1, 30) descricao_equipamento,
       ctl.id_equipamento_ctl_temperatura,
       ctl.codigo_empresa empresa_afericao,
       ctl.data_conferencia,
       ctl.temperatura_veiculo,
       ctl.temperatura_termometro,
       v.data_proxima_acao,
       v.data_proxima_acao - current_date dias_restantes,
       case when ctl.id_equipamento_ctl_temperatura is not null then %1 end status,
       s.situacao,
       case s.situacao when 1 then 'Vencida'
                       when 2 then 'A vencer'
                       when 3 then 'Em dia'
                       when 5 then 'Reprovada'
                       else 'Nunca aferido'
       end descricao_situacao
  from vorel_fro.equipamento eq
       left join lateral (select ctl2.*
                            from vorel_fro.equipamento_ctl_temperatura ctl2
                           where ctl2.codigo_equipamento = eq.codigo_equipamento
                           order by ctl2.id_equipamento_ctl_temperatura desc
                           limit 1) ctl on true
       left join vorel_ven.parametros p on p.codigo_empresa = ctl.codigo_empresa
       cross join lateral (select ctl.data_conferencia + p.quantidade_dias_inspecao data_proxima_acao) v
       cross join lateral (select %2) r
       cross join lateral (
         select case when ctl.id_equipamento_ctl_temperatura is null then 4
                     when not coalesce(r.resfriado or r.congelado_mi or r.congelado_me, false) then 5
                     when v.data_proxima_acao is null or v.data_proxima_acao < current_date then 1
                     when v.data_proxima_acao <= current_date + CAST(:dias_aviso AS integer) then 2
                     else 3
                end situacao) s
 where eq.codigo_empresa = :codigo_empresa
   and eq.ativo_inativo = 'A'
   and eq.situacao_bloqueio = 'D'
   and eq.data_baixa is null
   and vorel.permissao_empresa(:codigo_empresa) = 1
 order by case s.situacao when 1 then 0 when 5 then 0 when 2 then 1 when 3 then 2 else 3 end,
          v.data_proxima_acao nulls first, eq.numero_placa, eq.codigo_equipamento
