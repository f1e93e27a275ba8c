select tmp.*
      ,tmp.descricao_temp_resfriado_temp || '  ' || coalesce(tmp.variacao_temp_resfriado, '') descricao_temp_resfriado
      ,tmp.descricao_temp_congelado_mi_t || '  ' || coalesce(tmp.variacao_temp_congelado_mi, '') descricao_temp_congelado_mi
      ,tmp.descricao_temp_congelado_me_t || '  ' || coalesce(tmp.variacao_temp_congelado_me, '') descricao_temp_congelado_me
  from (
select ctl.*
      ,emp.razao_social
      ,p.quantidade_dias_inspecao
      ,ctl.data_conferencia + p.quantidade_dias_inspecao data_proxima_acao
      ,case when r.resfriado then 'Aprovado Resfriado - MI'
            when (r.congelado_mi_ab and r.congelado_me_ab)
              or (r.congelado_mi_ba and r.congelado_me_ba) then 'Aprovado Congelado - MI/ME'
            when r.congelado_mi then 'Aprovado Congelado - MI'
            when r.congelado_me then 'Aprovado Congelado - ME'
            else 'Reprovado'
       end status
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
      ,case when ctl.temperatura_veiculo <= p.temperatura_resfriado_ini
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_resfriado_ini >= 0 then ctl.temperatura_veiculo - p.temperatura_resfriado_ini
                                                         else p.temperatura_resfriado_ini - ctl.temperatura_veiculo end) || ' Cº'
            when ctl.temperatura_veiculo > p.temperatura_resfriado_fim
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_resfriado_fim >= 0 then ctl.temperatura_veiculo - p.temperatura_resfriado_fim
                                                         else p.temperatura_resfriado_fim - ctl.temperatura_veiculo end) || ' Cº'
       end variacao_temp_resfriado
      ,case when ctl.temperatura_veiculo <= p.temperatura_congelado_mi_ini
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_congelado_mi_ini >= 0 then ctl.temperatura_veiculo - p.temperatura_congelado_mi_ini
                                                         else p.temperatura_congelado_mi_ini - ctl.temperatura_veiculo end) || ' Cº'
            when ctl.temperatura_veiculo > p.temperatura_congelado_mi_fim
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_congelado_mi_fim >= 0 then ctl.temperatura_veiculo - p.temperatura_congelado_mi_fim
                                                         else p.temperatura_congelado_mi_fim - ctl.temperatura_veiculo end) || ' Cº'
       end variacao_temp_congelado_mi
      ,case when ctl.temperatura_veiculo <= p.temperatura_congelado_me_ini
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_congelado_me_ini >= 0 then ctl.temperatura_veiculo - p.temperatura_congelado_me_ini
                                                         else p.temperatura_congelado_me_ini - ctl.temperatura_veiculo end) || ' Cº'
            when ctl.temperatura_veiculo > p.temperatura_congelado_me_fim
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_congelado_me_fim >= 0 then ctl.temperatura_veiculo - p.temperatura_congelado_me_fim
                                                         else p.temperatura_congelado_me_fim - ctl.temperatura_veiculo end) || ' Cº'
       end variacao_temp_congelado_me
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
       lateral (select ctl.temperatura_veiculo between p.temperatura_resfriado_ini and p.temperatura_resfriado_fim
                    or ctl.temperatura_veiculo between p.temperatura_resfriado_fim and p.temperatura_resfriado_ini resfriado,
                       ctl.temperatura_veiculo between p.temperatura_congelado_mi_ini and p.temperatura_congelado_mi_fim
                    or ctl.temperatura_veiculo between p.temperatura_congelado_mi_fim and p.temperatura_congelado_mi_ini congelado_mi,
                       ctl.temperatura_veiculo between p.temperatura_congelado_me_ini and p.temperatura_congelado_me_fim
                    or ctl.temperatura_veiculo between p.temperatura_congelado_me_fim and p.temperatura_congelado_me_ini congelado_me,
                       ctl.temperatura_veiculo between p.temperatura_congelado_mi_ini and p.temperatura_congelado_mi_fim congelado_mi_ab,
                       ctl.temperatura_veiculo between p.temperatura_congelado_mi_fim and p.temperatura_congelado_mi_ini congelado_mi_ba,
                       ctl.temperatura_veiculo between p.temperatura_congelado_me_ini and p.temperatura_congelado_me_fim congelado_me_ab,
                       ctl.temperatura_veiculo between p.temperatura_congelado_me_fim and p.temperatura_congelado_me_ini congelado_me_ba,
                       CAST(current_date - ctl.data_conferencia AS bigint) dias_decorridos,
                       (current_date - ctl.data_conferencia)
                         / CAST(NULLIF(p.quantidade_dias_inspecao, 0) AS numeric) * 100 percentual_inspecao) r
 where emp.codigo_empresa = ctl.codigo_empresa
   and emp.codigo_empresa = p.codigo_empresa
   and eq1.codigo_equipamento = ctl.codigo_equipamento
   and t.sequencial_transportadora = ctl.sequencial_transportadora
   and emp.codigo_empresa = :codigo_empresa
   and :ultima_placa  = 0
   /*F_PLACA(I)*/ AND EQ1.NUMERO_PLACA    = COALESCE(:PLACA, EQ1.NUMERO_PLACA) /*F_PLACA(F)*/
   /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(I)*/ AND ctl.id_equipamento_ctl_temperatura = :id_equipamento_ctl_temperatura /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(F)*/
union all
select ctl.*
      ,emp.razao_social
      ,p.quantidade_dias_inspecao
      ,ctl.data_conferencia + p.quantidade_dias_inspecao data_proxima_acao
      ,case when r.resfriado then 'Aprovado Resfriado - MI'
            when (r.congelado_mi_ab and r.congelado_me_ab)
              or (r.congelado_mi_ba and r.congelado_me_ba) then 'Aprovado Congelado - MI/ME'
            when r.congelado_mi then 'Aprovado Congelado - MI'
            when r.congelado_me then 'Aprovado Congelado - ME'
            else 'Reprovado'
       end status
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
      ,case when ctl.temperatura_veiculo <= p.temperatura_resfriado_ini
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_resfriado_ini >= 0 then ctl.temperatura_veiculo - p.temperatura_resfriado_ini
                                                         else p.temperatura_resfriado_ini - ctl.temperatura_veiculo end) || ' Cº'
            when ctl.temperatura_veiculo > p.temperatura_resfriado_fim
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_resfriado_fim >= 0 then ctl.temperatura_veiculo - p.temperatura_resfriado_fim
                                                         else p.temperatura_resfriado_fim - ctl.temperatura_veiculo end) || ' Cº'
       end variacao_temp_resfriado
      ,case when ctl.temperatura_veiculo <= p.temperatura_congelado_mi_ini
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_congelado_mi_ini >= 0 then ctl.temperatura_veiculo - p.temperatura_congelado_mi_ini
                                                         else p.temperatura_congelado_mi_ini - ctl.temperatura_veiculo end) || ' Cº'
            when ctl.temperatura_veiculo > p.temperatura_congelado_mi_fim
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_congelado_mi_fim >= 0 then ctl.temperatura_veiculo - p.temperatura_congelado_mi_fim
                                                         else p.temperatura_congelado_mi_fim - ctl.temperatura_veiculo end) || ' Cº'
       end variacao_temp_congelado_mi
      ,case when ctl.temperatura_veiculo <= p.temperatura_congelado_me_ini
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_congelado_me_ini >= 0 then ctl.temperatura_veiculo - p.temperatura_congelado_me_ini
                                                         else p.temperatura_congelado_me_ini - ctl.temperatura_veiculo end) || ' Cº'
            when ctl.temperatura_veiculo > p.temperatura_congelado_me_fim
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_congelado_me_fim >= 0 then ctl.temperatura_veiculo - p.temperatura_congelado_me_fim
                                                         else p.temperatura_congelado_me_fim - ctl.temperatura_veiculo end) || ' Cº'
       end variacao_temp_congelado_me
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
       lateral (select ctl.temperatura_veiculo between p.temperatura_resfriado_ini and p.temperatura_resfriado_fim
                    or ctl.temperatura_veiculo between p.temperatura_resfriado_fim and p.temperatura_resfriado_ini resfriado,
                       ctl.temperatura_veiculo between p.temperatura_congelado_mi_ini and p.temperatura_congelado_mi_fim
                    or ctl.temperatura_veiculo between p.temperatura_congelado_mi_fim and p.temperatura_congelado_mi_ini congelado_mi,
                       ctl.temperatura_veiculo between p.temperatura_congelado_me_ini and p.temperatura_congelado_me_fim
                    or ctl.temperatura_veiculo between p.temperatura_congelado_me_fim and p.temperatura_congelado_me_ini congelado_me,
                       ctl.temperatura_veiculo between p.temperatura_congelado_mi_ini and p.temperatura_congelado_mi_fim congelado_mi_ab,
                       ctl.temperatura_veiculo between p.temperatura_congelado_mi_fim and p.temperatura_congelado_mi_ini congelado_mi_ba,
                       ctl.temperatura_veiculo between p.temperatura_congelado_me_ini and p.temperatura_congelado_me_fim congelado_me_ab,
                       ctl.temperatura_veiculo between p.temperatura_congelado_me_fim and p.temperatura_congelado_me_ini congelado_me_ba,
                       CAST(current_date - ctl.data_conferencia AS bigint) dias_decorridos,
                       (current_date - ctl.data_conferencia)
                         / CAST(NULLIF(p.quantidade_dias_inspecao, 0) AS numeric) * 100 percentual_inspecao) r
 where emp.codigo_empresa = ctl.codigo_empresa
   and emp.codigo_empresa = p.codigo_empresa
   and eq1.codigo_equipamento = ctl.codigo_equipamento
   and t.sequencial_transportadora = ctl.sequencial_transportadora
   and emp.codigo_empresa = :codigo_empresa
   and :ultima_placa  = 1
   and ctl.id_equipamento_ctl_temperatura in (select u.id_equipamento_ctl_temperatura
                                                from vorel_fro.ultima_afericao u
                                               where u.codigo_empresa = :codigo_empresa)
   /*F_PLACA(I)*/ AND EQ1.NUMERO_PLACA    = COALESCE(:PLACA, EQ1.NUMERO_PLACA) /*F_PLACA(F)*/
   /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(I)*/ AND ctl.id_equipamento_ctl_temperatura = :id_equipamento_ctl_temperatura /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(F)*/
       ) tmp
