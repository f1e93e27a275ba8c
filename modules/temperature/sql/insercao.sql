insert into vorel_fro.equipamento_ctl_temperatura
  (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento, tipo_equipamento,
   data_conferencia, sequencial_transportadora, codigo_motorista, nome_motorista,
   odometro_horimetro, marca_equipamento_frio, data_hora_finalizacao, temperatura_veiculo,
   temperatura_termometro, observacao)
values
  (:id_equipamento_ctl_temperatura, :codigo_empresa, :codigo_equipamento, :tipo_equipamento,
   :data_conferencia, :sequencial_transportadora, :codigo_motorista, :nome_motorista,
   :odometro_horimetro, :marca_equipamento_frio, :data_hora_finalizacao, :temperatura_veiculo,
   :temperatura_termometro, :observacao)
