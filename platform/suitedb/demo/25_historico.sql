-- A vehicle checked every ten days for a year (ABC-1234, company 1), appended after the
-- other measurements: enough points for its temperature history. Its unit's display
-- drifts warmer than the reference thermometer, past the 1.0 Cº tolerance in the last
-- months. The latest check is 25 days old, so it falls due within the week.
INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento,
       tipo_equipamento, data_conferencia, sequencial_transportadora, codigo_motorista, nome_motorista,
       odometro_horimetro, marca_equipamento_frio, data_hora_finalizacao, temperatura_veiculo,
       temperatura_termometro, observacao)
SELECT nextval('vorel_fro.sq_equipamento_ctl_temperatura'),
       1, 1, 1,
       CURRENT_DATE - 25 - (35 - k) * 10,
       1 + k % 3,
       1, 'JOÃO DA SILVA',
       412000 + k * 2750,
       'Carrier Vector',
       CURRENT_DATE - 25 - (35 - k) * 10 + time '08:15' + make_interval(mins => k * 7),
       t.veiculo,
       round(t.veiculo - round(k * 0.05, 2) - ((k * 7) % 5 - 2) * 0.1, 1),
       CASE WHEN k = 22 THEN 'Porta traseira aberta durante a carga.' END
  FROM generate_series(0, 35) k
  CROSS JOIN LATERAL (SELECT CASE WHEN k = 22 THEN 8.6
                                  ELSE round(CAST(3.5 + 2.2 * sin(k / 3.0) AS numeric), 1) END AS veiculo) t
 ORDER BY k;
