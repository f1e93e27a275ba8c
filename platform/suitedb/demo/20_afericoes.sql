-- 400 measurements over the last 180 days, ids in date order. Every temperature class
-- occurs (approved in each range, failed, on a bound, null); every 6th has a driver
-- without employee code; every 10th belongs to another company than the vehicle's.
INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento,
       tipo_equipamento, data_conferencia, sequencial_transportadora, codigo_motorista, nome_motorista,
       odometro_horimetro, marca_equipamento_frio, data_hora_finalizacao, temperatura_veiculo,
       temperatura_termometro, observacao)
SELECT nextval('vorel_fro.sq_equipamento_ctl_temperatura'),
       CASE WHEN i % 10 = 0 THEN 1 + (i / 10) % 4 ELSE e.codigo_empresa END,
       e.codigo_equipamento,
       1 + i % 3,
       d.data,
       1 + (i * 11) % 40,
       CASE WHEN i % 6 <> 0 THEN f.codigo_funcionario END,
       CASE WHEN i % 6 <> 0 THEN f.nome ELSE avulsos[1 + i % 4] END,
       10000 + (i * 7919) % 900000,
       marcas[1 + i % 4],
       d.data + time '07:00' + make_interval(mins => (i * 37) % 660, secs => i % 60),
       temps[1 + (i * 7 + i / 20) % 20],
       trim_scale(temps[1 + (i * 7 + i / 20) % 20] + ((i % 5) - 2) * 0.2),
       CASE WHEN i % 7 = 0 THEN 'Baú higienizado; lacre nº ' || (1000 + i) || ' conferido.'
            WHEN i % 11 = 0 THEN 'Equipamento de frio com ruído anormal.' || chr(10) || 'Motorista orientado a procurar a oficina credenciada.'
            WHEN i = 13 THEN repeat('Observação longa para conferir a quebra de linha do relatório. ', 12) END
  FROM generate_series(1, 400) i
  CROSS JOIN LATERAL (SELECT CURRENT_DATE - (400 - i) * 180 / 400 AS data) d
  JOIN vorel_fro.equipamento e ON e.codigo_equipamento = 1 + (i * 37) % 150
  JOIN vorel_rh.funcionario f ON f.codigo_funcionario = 1 + (i * 17) % 200
  CROSS JOIN (SELECT ARRAY[4, 2.5, 0, 7, 6.8, -1, 8, 10, -16, -13, -12, -18, -20, -25, -15, -10, -12.5, -22, 3, NULL] AS temps,
                     ARRAY['Thermo King', 'Carrier Transicold', 'Thermo King SLXi', 'Carrier Vector'] AS marcas,
                     ARRAY['Carlos Eduardo Brandão', 'Motorista Terceiro', 'Luíza Helena Simões', 'Sérgio D''Ávila'] AS avulsos) a
 ORDER BY i;
