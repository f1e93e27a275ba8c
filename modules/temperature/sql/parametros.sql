-- The company's six range bounds and its inspection interval.
select p.temperatura_resfriado_ini , p.temperatura_resfriado_fim ,
       p.temperatura_congelado_mi_ini , p.temperatura_congelado_mi_fim ,
       p.temperatura_congelado_me_ini , p.temperatura_congelado_me_fim ,
       p.quantidade_dias_inspecao
  from vorel_ven.parametros p
 where p.codigo_empresa = :codigo_empresa
