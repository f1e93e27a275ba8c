-- Registers the measurement module reads: companies and their parameters, owners,
-- vehicles, carriers, employees; and the measurement table it writes.

CREATE TABLE IF NOT EXISTS vorel_fis.empresa (
  codigo_empresa integer     PRIMARY KEY,
  razao_social   varchar(60) NOT NULL,
  nome_fantasia  varchar(40),
  cnpj           varchar(14),
  logotipo       bytea       -- a Windows bitmap file
);

CREATE TABLE IF NOT EXISTS vorel_ven.parametros (
  codigo_empresa               integer PRIMARY KEY REFERENCES vorel_fis.empresa,
  quantidade_dias_inspecao     integer NOT NULL DEFAULT 30,
  temperatura_resfriado_ini    numeric,
  temperatura_resfriado_fim    numeric,
  temperatura_congelado_mi_ini numeric,
  temperatura_congelado_mi_fim numeric,
  temperatura_congelado_me_ini numeric,
  temperatura_congelado_me_fim numeric,
  valida_cnd_transportadora    char(1) NOT NULL DEFAULT 'N'
);
-- Largest difference between a vehicle's display and the reference thermometer that
-- is still accepted, in Cº. Added after the first installations: an upgrade gives the
-- rows already there the default.
ALTER TABLE vorel_ven.parametros
  ADD COLUMN IF NOT EXISTS tolerancia_desvio_sensor numeric NOT NULL DEFAULT 1.0
      CHECK (tolerancia_desvio_sensor >= 0);

CREATE TABLE IF NOT EXISTS vorel_fro.proprietario (
  codigo_proprietario integer     PRIMARY KEY,
  nome                varchar(60) NOT NULL,
  cnpj_cpf            varchar(14)            -- digits only, 14 (CNPJ) or 11 (CPF)
);
CREATE INDEX IF NOT EXISTS proprietario_cnpj_cpf ON vorel_fro.proprietario (cnpj_cpf);

CREATE TABLE IF NOT EXISTS vorel_fro.equipamento (
  codigo_equipamento  integer     PRIMARY KEY,
  codigo_empresa      integer     REFERENCES vorel_fis.empresa,
  numero_placa        varchar(8)  NOT NULL,
  descricao           varchar(60) NOT NULL,
  marca               varchar(30),
  modelo              varchar(40),
  ano_fabricacao      smallint,
  codigo_proprietario integer     REFERENCES vorel_fro.proprietario,
  data_baixa          date,                     -- written off when set
  situacao_bloqueio   char(1)     NOT NULL DEFAULT 'D',  -- 'D' unblocked
  ativo_inativo       char(1)     NOT NULL DEFAULT 'A'   -- 'A' active
);
CREATE INDEX IF NOT EXISTS equipamento_numero_placa ON vorel_fro.equipamento (numero_placa);
CREATE INDEX IF NOT EXISTS equipamento_codigo_proprietario ON vorel_fro.equipamento (codigo_proprietario);
CREATE INDEX IF NOT EXISTS equipamento_codigo_empresa ON vorel_fro.equipamento (codigo_empresa);

CREATE TABLE IF NOT EXISTS vorel_ven.transportadora (
  sequencial_transportadora integer     PRIMARY KEY,
  razao_social              varchar(60) NOT NULL,
  cgc                       varchar(14)            -- CNPJ, digits only
);
CREATE INDEX IF NOT EXISTS transportadora_cgc ON vorel_ven.transportadora (cgc);

CREATE TABLE IF NOT EXISTS vorel_rh.funcionario (
  codigo_funcionario integer     PRIMARY KEY,
  nome               varchar(60) NOT NULL,
  situacao           char(1)     NOT NULL DEFAULT 'A',  -- 'A' active, 'D' dismissed
  data_admissao      date,
  data_demissao      date
);

CREATE TABLE IF NOT EXISTS vorel_ven.parametro_equipamento (
  codigo_empresa     integer NOT NULL REFERENCES vorel_fis.empresa,
  codigo_equipamento integer NOT NULL REFERENCES vorel_fro.equipamento,
  codigo_motorista   integer REFERENCES vorel_rh.funcionario,
  PRIMARY KEY (codigo_empresa, codigo_equipamento)
);
CREATE INDEX IF NOT EXISTS parametro_equipamento_equipamento
  ON vorel_ven.parametro_equipamento (codigo_equipamento);

CREATE SEQUENCE IF NOT EXISTS vorel_fro.sq_equipamento_ctl_temperatura;

CREATE TABLE IF NOT EXISTS vorel_fro.equipamento_ctl_temperatura (
  id_equipamento_ctl_temperatura bigint       PRIMARY KEY,
  codigo_empresa                 integer      NOT NULL REFERENCES vorel_fis.empresa,
  codigo_equipamento             integer      NOT NULL REFERENCES vorel_fro.equipamento,
  tipo_equipamento               smallint,    -- 1 Carreta, 2 Truk, 3 Outros
  data_conferencia               date,
  sequencial_transportadora      integer      NOT NULL REFERENCES vorel_ven.transportadora,
  codigo_motorista               integer      REFERENCES vorel_rh.funcionario,
  nome_motorista                 varchar(60),
  odometro_horimetro             numeric,
  marca_equipamento_frio         varchar(40),
  data_hora_finalizacao          timestamp(0),
  temperatura_veiculo            numeric,
  temperatura_termometro         numeric,
  observacao                     varchar(2000)
);
CALL pg_temp.amplia_para_bigint('vorel_fro.equipamento_ctl_temperatura', 'id_equipamento_ctl_temperatura');

-- A measurement needs its vehicle and its carrier: the list joins both, so a row without
-- them would be stored and never shown. A database installed before this rule may hold
-- such rows: install --upgrade reports them and, until they are fixed, keeps the rule as
-- checks that only new and changed rows must pass; the upgrade after the fix makes the
-- columns NOT NULL and validates the keys.
DO $$
DECLARE
  r         record;
  tabela    regclass := to_regclass('vorel_fro.equipamento_ctl_temperatura');
  chave     text;
  valida    boolean;
  regra     text;
  n         bigint;
  exemplos  text;
  -- How many rows match a condition, and the first ids of them.
  contagem  CONSTANT text := 'SELECT count(*), string_agg(CAST(id AS text), '', '' ORDER BY id) FILTER (WHERE n <= 20)
                                FROM (SELECT c.id_equipamento_ctl_temperatura id,
                                             row_number() OVER (ORDER BY c.id_equipamento_ctl_temperatura) n
                                        FROM %s c WHERE %s) m';
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('codigo_equipamento', 'vorel_fro.equipamento', 'vehicle'),
      ('sequencial_transportadora', 'vorel_ven.transportadora', 'carrier')) AS t(coluna, referencia, nome)
  LOOP
    chave := NULL;
    SELECT c.conname, c.convalidated INTO chave, valida
      FROM pg_constraint c JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = ANY (c.conkey)
     WHERE c.conrelid = tabela AND c.contype = 'f' AND a.attname = r.coluna;
    IF chave IS NULL THEN
      chave := 'equipamento_ctl_temperatura_' || r.coluna || '_fkey';
      EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I FOREIGN KEY (%I) REFERENCES %s NOT VALID',
                     tabela, chave, r.coluna, r.referencia);
      valida := false;
    END IF;
    IF NOT valida THEN
      EXECUTE format(contagem, tabela, format('c.%I IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %s x WHERE x.%I = c.%I)',
                                               r.coluna, r.referencia, r.coluna, r.coluna)) INTO n, exemplos;
      IF n = 0 THEN
        EXECUTE format('ALTER TABLE %s VALIDATE CONSTRAINT %I', tabela, chave);
      ELSE
        RAISE WARNING 'install: % measurement(s) name a % that does not exist (ids %); fix them and run install --upgrade again',
          n, r.nome, exemplos;
      END IF;
    END IF;

    regra := 'ctl_temperatura_' || r.coluna || '_obrigatorio';
    IF NOT (SELECT a.attnotnull FROM pg_attribute a WHERE a.attrelid = tabela AND a.attname = r.coluna) THEN
      EXECUTE format(contagem, tabela, format('c.%I IS NULL', r.coluna)) INTO n, exemplos;
      IF n = 0 THEN
        EXECUTE format('ALTER TABLE %s ALTER COLUMN %I SET NOT NULL', tabela, r.coluna);
        EXECUTE format('ALTER TABLE %s DROP CONSTRAINT IF EXISTS %I', tabela, regra);
      ELSE
        IF NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conrelid = tabela AND c.conname = regra) THEN
          EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I CHECK (%I IS NOT NULL) NOT VALID', tabela, regra, r.coluna);
        END IF;
        -- The error wording (vorel.mensagem_erro) takes a check's message from its comment.
        EXECUTE format('COMMENT ON CONSTRAINT %I ON %s IS %L', regra, tabela,
                       format('O campo %s é de preenchimento obrigatório.', upper(r.coluna)));
        RAISE WARNING 'install: % measurement(s) without a % (ids %); new and changed measurements need one, fix these and run install --upgrade again',
          n, r.nome, exemplos;
      END IF;
    END IF;
  END LOOP;
END
$$;

-- Serves max(id) per vehicle (latest measurement) straight from the index; it carries
-- the company, which the row-level policy checks, so the table is not visited either.
-- Databases of earlier versions have it without the company: it is made again.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid
                  WHERE i.indexrelid = to_regclass('vorel_fro.equipamento_ctl_temperatura_equip_id')
                    AND a.attnum = ANY (i.indkey) AND a.attname = 'codigo_empresa') THEN
    DROP INDEX IF EXISTS vorel_fro.equipamento_ctl_temperatura_equip_id;
    CREATE INDEX equipamento_ctl_temperatura_equip_id ON vorel_fro.equipamento_ctl_temperatura
      (codigo_equipamento, id_equipamento_ctl_temperatura) INCLUDE (codigo_empresa);
  END IF;
END
$$;
CREATE INDEX IF NOT EXISTS equipamento_ctl_temperatura_empresa
  ON vorel_fro.equipamento_ctl_temperatura (codigo_empresa);
-- Serves a company's measurements of a period (sensor drift).
CREATE INDEX IF NOT EXISTS equipamento_ctl_temperatura_empresa_data
  ON vorel_fro.equipamento_ctl_temperatura (codigo_empresa, data_conferencia);
CREATE INDEX IF NOT EXISTS equipamento_ctl_temperatura_transp
  ON vorel_fro.equipamento_ctl_temperatura (sequencial_transportadora);
CREATE INDEX IF NOT EXISTS equipamento_ctl_temperatura_motorista
  ON vorel_fro.equipamento_ctl_temperatura (codigo_motorista);

-- Vehicle description: body, make and model, year of manufacture (often over 30 characters).
-- Of a vehicle row in hand: plain SQL, so the planner writes the expression into the
-- statement that calls it; a body parsed at creation would tie the table's row type
-- (no column could be added), so every name in it carries its schema instead.
CREATE OR REPLACE FUNCTION vorel_fro.descricao_equipamento(e vorel_fro.equipamento) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT pg_catalog.concat_ws(' - ', e.descricao, NULLIF(pg_catalog.concat_ws(' ', e.marca, e.modelo), ''),
                              CAST(e.ano_fabricacao AS pg_catalog.text))
$$;

-- The same text written with immutable operators only (concat_ws is not), which a stored
-- column may use: the parts present joined by ' - ', make and model by a space. A test
-- holds the two to the same text. The stored copies are not rewritten when this body
-- changes: an upgrade that changes it must touch every vehicle row.
CREATE OR REPLACE FUNCTION vorel_fro.descricao_equipamento_texto(descricao text, marca text, modelo text,
                                                                 ano_fabricacao smallint) RETURNS text
LANGUAGE sql IMMUTABLE
RETURN pg_catalog.substr(COALESCE(' - ' || descricao, '')
                         || COALESCE(' - ' || NULLIF(CASE WHEN marca IS NULL THEN modelo
                                                          WHEN modelo IS NULL THEN marca
                                                          ELSE marca || ' ' || modelo END, ''), '')
                         || COALESCE(' - ' || CAST(ano_fabricacao AS text), ''), 4);

-- What the measurement list shows of it, kept by the server with the row: a list of
-- 50,000 measurements reads it instead of making it 50,000 times.
ALTER TABLE vorel_fro.equipamento ADD COLUMN IF NOT EXISTS descricao_lista text
  GENERATED ALWAYS AS (substr(vorel_fro.descricao_equipamento_texto(descricao, marca, modelo, ano_fabricacao), 1, 30))
  STORED;

-- Of a vehicle code, for the look-ups that hold only the code.
CREATE OR REPLACE FUNCTION vorel_fro.descricao_equipamento(codigo numeric) RETURNS text
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_codigo integer := codigo;
  texto    text;
BEGIN
  SELECT vorel_fro.descricao_equipamento(e) INTO texto
    FROM vorel_fro.equipamento e
   WHERE e.codigo_equipamento = v_codigo;
  RETURN texto;
END
$$;

CREATE OR REPLACE VIEW vorel_rh.v_funcionario_ativo AS
SELECT f.codigo_funcionario, f.nome
  FROM vorel_rh.funcionario f
 WHERE f.situacao = 'A'
   AND f.data_demissao IS NULL;
