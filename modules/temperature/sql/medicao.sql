-- Measurement rows with the whole classification: the union of two branches
-- (medicao_ramo.sql), every measurement first, then the latest of each vehicle; the
-- scope parameter lets one of them yield rows. A missing deviation joins as empty
-- text.
select tmp.*
      ,tmp.descricao_temp_resfriado_temp || '  ' || coalesce(tmp.variacao_temp_resfriado, '') descricao_temp_resfriado
      ,tmp.descricao_temp_congelado_mi_t || '  ' || coalesce(tmp.variacao_temp_congelado_mi, '') descricao_temp_congelado_mi
      ,tmp.descricao_temp_congelado_me_t || '  ' || coalesce(tmp.variacao_temp_congelado_me, '') descricao_temp_congelado_me
  from (
%1
union all
%2
       ) tmp
