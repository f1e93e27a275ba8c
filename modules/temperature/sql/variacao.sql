      -- The deviation from one range (resfriado, congelado_mi or congelado_me): each
      -- bound tested once, then the sign picked by the bound.
      ,case when ctl.temperatura_veiculo <= p.temperatura_%1_ini
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_%1_ini >= 0 then ctl.temperatura_veiculo - p.temperatura_%1_ini
                                                         else p.temperatura_%1_ini - ctl.temperatura_veiculo end) || ' Cº'
            when ctl.temperatura_veiculo > p.temperatura_%1_fim
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_%1_fim >= 0 then ctl.temperatura_veiculo - p.temperatura_%1_fim
                                                         else p.temperatura_%1_fim - ctl.temperatura_veiculo end) || ' Cº'
       end variacao_temp_%1
