-- Large data set for benchmarks, appended after the existing codes. Set-based; run by
-- the generate command with the variables empresas, veiculos, afericoes (spread over
-- the companies, every vehicle measured by all of them) and grande (the measurements of
-- one more company, with a fleet of its own, one vehicle per 500 measurements; 0 for none).
SET client_min_messages = warning;
-- Rows are consistent by construction, so a superuser skips the per-row foreign key
-- triggers for this session only.
SELECT rolsuper AS superusuario FROM pg_roles WHERE rolname = current_user \gset
\if :superusuario
SET session_replication_role = replica;
\endif

CREATE TEMP TABLE base AS
SELECT (SELECT COALESCE(max(codigo_empresa), 0) FROM vorel_fis.empresa) AS e0,
       (SELECT COALESCE(max(sequencial_transportadora), 0) FROM vorel_ven.transportadora) AS t0,
       (SELECT COALESCE(max(codigo_funcionario), 0) FROM vorel_rh.funcionario) AS f0,
       (SELECT COALESCE(max(codigo_proprietario), 0) FROM vorel_fro.proprietario) AS p0,
       (SELECT COALESCE(max(codigo_equipamento), 0) FROM vorel_fro.equipamento) AS v0,
       CAST(:empresas AS integer) AS ne, CAST(:veiculos AS integer) AS nv, CAST(:afericoes AS integer) AS na,
       CAST(:grande AS integer) AS ng, greatest(CAST(:grande AS integer) / 500, 1) AS nvg,
       100 AS nt, 500 AS nf;

INSERT INTO vorel_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj)
SELECT e0 + k, 'Empresa Gerada ' || lpad(CAST(k AS text), 4, '0') || ' Ltda', 'Gerada ' || k,
       lpad(CAST(e0 + k AS text), 8, '0') || '000199'
  FROM base, generate_series(1, ne) k
UNION ALL
SELECT e0 + ne + 1, 'Empresa Grande Gerada Ltda', 'Grande Gerada', lpad(CAST(e0 + ne + 1 AS text), 8, '0') || '000199'
  FROM base WHERE ng > 0;

INSERT INTO vorel_ven.parametros (codigo_empresa, quantidade_dias_inspecao,
       temperatura_resfriado_ini, temperatura_resfriado_fim, temperatura_congelado_mi_ini,
       temperatura_congelado_mi_fim, temperatura_congelado_me_ini, temperatura_congelado_me_fim)
SELECT e.codigo_empresa, 30, 0, 7, -18, -12, -25, -15
  FROM base, vorel_fis.empresa e WHERE e.codigo_empresa > e0;

INSERT INTO vorel.usuario_empresa (usuario, codigo_empresa)
SELECT d.usuario, e.codigo_empresa FROM base, vorel.direito_usuario d, vorel_fis.empresa e
 WHERE e.codigo_empresa > e0
ON CONFLICT DO NOTHING;

INSERT INTO vorel_ven.transportadora (sequencial_transportadora, razao_social, cgc)
SELECT t0 + k, 'Transportadora Gerada ' || k, lpad(CAST(t0 + k AS text), 8, '0') || '000288'
  FROM base, generate_series(1, nt) k;

INSERT INTO vorel_rh.funcionario (codigo_funcionario, nome, situacao)
SELECT f0 + k, 'Motorista Gerado ' || k, CASE WHEN k % 10 = 0 THEN 'D' ELSE 'A' END
  FROM base, generate_series(1, nf) k;

INSERT INTO vorel_fro.proprietario (codigo_proprietario, nome, cnpj_cpf)
SELECT p0 + k, 'Proprietário Gerado ' || k, lpad(CAST(p0 + k AS text), 11, '0')
  FROM base, generate_series(1, greatest(nv / 2, 1)) k;

INSERT INTO vorel_fro.equipamento (codigo_equipamento, codigo_empresa, numero_placa, descricao, marca, modelo,
       ano_fabricacao, codigo_proprietario, data_baixa, situacao_bloqueio, ativo_inativo)
SELECT v0 + k, e0 + 1 + k % ne,
       'Z' || chr(65 + (k / 10000) % 26) || chr(65 + (k / 260000) % 26) || '-' || lpad(CAST(k % 10000 AS text), 4, '0'),
       'Carreta Frigorífica Gerada ' || k, 'Scania', 'R 450', 2010 + k % 14,
       p0 + 1 + k % greatest(nv / 2, 1),
       CASE WHEN k % 50 = 0 THEN CURRENT_DATE - k % 365 END,
       CASE WHEN k % 40 = 0 THEN 'B' ELSE 'D' END,
       CASE WHEN k % 45 = 0 THEN 'I' ELSE 'A' END
  FROM base, generate_series(1, nv) k;

-- The large company's own fleet.
INSERT INTO vorel_fro.equipamento (codigo_equipamento, codigo_empresa, numero_placa, descricao, marca, modelo,
       ano_fabricacao, codigo_proprietario)
SELECT v0 + nv + k, e0 + ne + 1,
       'Y' || chr(65 + (k / 10000) % 26) || chr(65 + (k / 260000) % 26) || '-' || lpad(CAST(k % 10000 AS text), 4, '0'),
       'Baú Frigorífico Gerado ' || k, 'Volvo', 'FH 540', 2012 + k % 12, p0 + 1 + k % greatest(nv / 2, 1)
  FROM base, generate_series(1, nvg) k WHERE ng > 0;

INSERT INTO vorel_ven.parametro_equipamento (codigo_empresa, codigo_equipamento, codigo_motorista)
SELECT e0 + 1 + k % ne, v0 + k, f0 + 1 + k % nf FROM base, generate_series(1, nv) k
UNION ALL
SELECT e0 + ne + 1, v0 + nv + k, f0 + 1 + k % nf FROM base, generate_series(1, nvg) k WHERE ng > 0;

-- Loading a million rows and then building the secondary indexes is several times faster
-- than keeping them up to date row by row; they come back inside this same transaction.
CREATE TEMP TABLE indices_afericao AS
SELECT i.indexrelid::regclass AS indice, pg_get_indexdef(i.indexrelid) AS definicao
  FROM pg_index i
 WHERE i.indrelid = 'vorel_fro.equipamento_ctl_temperatura'::regclass AND NOT i.indisprimary;
DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT * FROM indices_afericao LOOP
    EXECUTE format('DROP INDEX %s', r.indice);
  END LOOP;
END
$$;

-- Reserves a block of identifiers at once.
CREATE TEMP TABLE ids AS
SELECT setval('vorel_fro.sq_equipamento_ctl_temperatura',
              nextval('vorel_fro.sq_equipamento_ctl_temperatura') + (SELECT na + ng FROM base) - 1) - (SELECT na + ng FROM base) AS id0;

-- The shared fleet's measurements spread over the companies, then the large company's of
-- its own vehicles only; each fleet takes the next block of identifiers.
INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento,
       tipo_equipamento, data_conferencia, sequencial_transportadora, codigo_motorista, nome_motorista,
       odometro_horimetro, marca_equipamento_frio, data_hora_finalizacao, temperatura_veiculo,
       temperatura_termometro, observacao)
SELECT id0 + f.ids_antes + i,
       f.primeira_empresa + i % f.empresas,
       f.primeiro_veiculo + (CAST(i AS bigint) * 7919) % f.veiculos,
       1 + i % 3,
       CURRENT_DATE - i % 730,
       t0 + 1 + i % nt,
       CASE WHEN i % 5 <> 0 THEN f0 + 1 + i % nf END,
       CASE WHEN i % 5 <> 0 THEN 'Motorista Gerado ' || (1 + i % nf) ELSE 'Motorista Avulso' END,
       i % 900000,
       f.marca,
       CURRENT_DATE - i % 730 + f.inicio + make_interval(secs => i % f.segundos),
       (ARRAY[4, 0, 7, -1, 8, -16, -13, -20, -10, -12.5])[1 + i % 10],
       (ARRAY[4.2, 0, 6.8, -1.2, 8, -16, -13.4, -20, -10.1, -12.5])[1 + i % 10],
       NULL
  FROM base, ids,
       LATERAL (VALUES (0, na, e0 + 1, ne, v0 + 1, nv, 'Thermo King', time '08:00', 36000),
                       (na, ng, e0 + ne + 1, 1, v0 + nv + 1, nvg, 'Carrier Transicold', time '06:00', 43200))
         AS f (ids_antes, afericoes, primeira_empresa, empresas, primeiro_veiculo, veiculos, marca, inicio, segundos),
       generate_series(1, f.afericoes) i;

DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT * FROM indices_afericao LOOP
    EXECUTE r.definicao;
  END LOOP;
END
$$;

SET session_replication_role = DEFAULT;
-- The latest measurement of each vehicle, which the triggers skipped above.
SELECT vorel_fro.refaz_ultima_afericao() AS ultimas \gset
-- A superuser's rows went in past the history trigger: their history starts here, set-based.
SELECT vorel_fro.registra_historico_inicial() AS historico_inicial \gset
ANALYZE vorel_fis.empresa, vorel_ven.parametros, vorel_ven.transportadora, vorel_rh.funcionario,
        vorel_fro.proprietario, vorel_fro.equipamento, vorel_ven.parametro_equipamento,
        vorel_fro.equipamento_ctl_temperatura, vorel_fro.historico_afericao;
ANALYZE vorel_fro.ultima_afericao;
SELECT e0 + 1 AS primeira_empresa, e0 + ne AS ultima_empresa, v0 + 1 AS primeiro_veiculo, v0 + nv AS ultimo_veiculo,
       CASE WHEN ng > 0 THEN e0 + ne + 1 END AS empresa_grande
  FROM base;
