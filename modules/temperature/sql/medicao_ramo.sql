-- One branch of the measurement statement. Both branches select the same columns
-- from the same tables and differ only in the scope condition (medicao_todas.sql or
-- medicao_ultimas.sql, after the WHERE). The lateral "r" holds the range tests
-- (faixas.sql) the verdict (resultado.sql) reads; the three deviations (variacao.sql)
-- come in after hora_finalizacao. A zero inspection interval gives a null percentage
-- (icon 3) instead of a division error.
-- The server does per row only what depends on the row: the company's parameter row
-- "p" carries the expected-range texts, and OFFSET 0 keeps the planner from copying
-- their expressions into every row; the vehicle's row keeps its description's first
-- 30 characters (descricao_lista); with a positive interval q the action icon compares
-- whole numbers (d / q * 100 < 80 exactly when 100 d < 80 q, and so for 99).
select ctl.*
      ,emp.razao_social
      ,p.quantidade_dias_inspecao
      ,ctl.data_conferencia + p.quantidade_dias_inspecao data_proxima_acao
      ,%2 status
      ,case when p.quantidade_dias_inspecao > 0
            then case when 100 * r.dias_decorridos < 80 * CAST(p.quantidade_dias_inspecao AS bigint) then 1
                      when 100 * r.dias_decorridos <= 99 * CAST(p.quantidade_dias_inspecao AS bigint) then 2
                      else 3
                 end
            when r.percentual_inspecao < 80 then 1
            when r.percentual_inspecao between 80 and 99 then 2
            else 3
       end status_icone_acao
      ,f.codigo_funcionario
      ,t.razao_social razao_transportadora
      ,eq1.numero_placa placa
      ,eq1.descricao_lista descricao_equipamento
      ,case ctl.tipo_equipamento when 1 then 'Carreta' when 2 then 'Truk' else 'Outros' end descricao_tipo_equipamento
      ,case when r.resfriado or r.congelado_mi or r.congelado_me then 2 else 0 end icone_resultado
      ,p.descricao_temp_resfriado_temp
      ,p.descricao_temp_congelado_mi_t
      ,p.descricao_temp_congelado_me_t
      ,p.temperatura_resfriado_ini
      ,p.temperatura_resfriado_fim
      ,p.temperatura_congelado_mi_ini
      ,p.temperatura_congelado_mi_fim
      ,p.temperatura_congelado_me_ini
      ,p.temperatura_congelado_me_fim
      ,case when r.resfriado then 'Aprovado' else 'Reprovado' end status_resfriado
      ,case when r.congelado_mi then 'Aprovado' else 'Reprovado' end status_congelado_mi
      ,case when r.congelado_me then 'Aprovado' else 'Reprovado' end status_congelado_me
      ,coalesce(CAST(ctl.codigo_motorista AS text), '') || ' - ' || coalesce(ctl.nome_motorista, f.nome, '') p_nome_motorista
      ,CAST(t.sequencial_transportadora AS text) || ' - ' || t.razao_social p_razao_transportadora
      ,to_char(ctl.data_hora_finalizacao, 'HH24:mi:ss') hora_finalizacao
%4
  from vorel_fro.equipamento_ctl_temperatura ctl
       left join vorel_rh.funcionario f on f.codigo_funcionario = ctl.codigo_motorista,
       vorel_fis.empresa emp,
       (select p.*
              ,concat('Temperatura esperada de ', vorel.numero_texto(p.temperatura_resfriado_ini), ' à ', vorel.numero_texto(p.temperatura_resfriado_fim), ' Cº') descricao_temp_resfriado_temp
              ,concat('Temperatura esperada de ', vorel.numero_texto(p.temperatura_congelado_mi_ini), ' à ', vorel.numero_texto(p.temperatura_congelado_mi_fim), ' Cº') descricao_temp_congelado_mi_t
              ,concat('Temperatura esperada de ', vorel.numero_texto(p.temperatura_congelado_me_ini), ' à ', vorel.numero_texto(p.temperatura_congelado_me_fim), ' Cº') descricao_temp_congelado_me_t
          from vorel_ven.parametros p
         where p.codigo_empresa = :codigo_empresa
        offset 0) p,
       vorel_fro.equipamento eq1,
       vorel_ven.transportadora t,
       lateral (select %3,
                       CAST(current_date - ctl.data_conferencia AS bigint) dias_decorridos,
                       (current_date - ctl.data_conferencia)
                         / CAST(NULLIF(p.quantidade_dias_inspecao, 0) AS numeric) * 100 percentual_inspecao) r
 where emp.codigo_empresa = ctl.codigo_empresa
   and emp.codigo_empresa = p.codigo_empresa
   and eq1.codigo_equipamento = ctl.codigo_equipamento
   and t.sequencial_transportadora = ctl.sequencial_transportadora
   and emp.codigo_empresa = :codigo_empresa
%1
   /*F_PLACA(I)*/ AND EQ1.NUMERO_PLACA    = COALESCE(:PLACA, EQ1.NUMERO_PLACA) /*F_PLACA(F)*/
   /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(I)*/ AND ctl.id_equipamento_ctl_temperatura = :id_equipamento_ctl_temperatura /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(F)*/
