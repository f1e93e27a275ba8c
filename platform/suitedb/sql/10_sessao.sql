-- Session-private state: the parameter rows the host hands to the library,
-- the session's current company and its language settings.
--
-- Every function of the suite either has a body parsed once, when it is created (BEGIN
-- ATOMIC or RETURN: nothing in it is looked up again when it runs), or pins
-- search_path = pg_catalog, pg_temp and names every other object with its schema. Without
-- that, PostgreSQL looks in the session's temporary schema first for relations and types:
-- a temporary view named like a catalog, or a domain named like a type, would run the
-- session's own code with the rights of whoever runs the function. With pg_catalog first,
-- its relations, types, functions and operators are the ones found; functions and
-- operators are never looked up in pg_temp.

-- Start time of this backend. pid alone is reused by later sessions; pid plus start time
-- is unique for the server's life. SECURITY DEFINER because after SET ROLE the current
-- role may not read its own session's statistics row (the owner holds pg_read_all_stats).
CREATE OR REPLACE FUNCTION vorel.sessao_inicio() RETURNS timestamptz
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  inicio pg_catalog.timestamptz;
BEGIN
  SELECT a.backend_start INTO inicio FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a;
  IF inicio IS NULL THEN
    RAISE EXCEPTION 'vorel.sessao_inicio: the owner of this function cannot read pg_stat_activity (needs pg_read_all_stats)';
  END IF;
  RETURN inicio;
END
$$;

CREATE TABLE IF NOT EXISTS vorel.vorel_session_dados (
  pid           integer     NOT NULL DEFAULT pg_backend_pid(),
  inicio_sessao timestamptz NOT NULL DEFAULT vorel.sessao_inicio(),
  name          varchar(255),
  c_value       varchar(4000),
  n_value       numeric
);
CREATE INDEX IF NOT EXISTS vorel_session_dados_sessao
  ON vorel.vorel_session_dados (pid, inicio_sessao);

-- Each session sees, changes and deletes only the rows it wrote.
CREATE OR REPLACE VIEW vorel.vorel_session WITH (security_barrier = true) AS
SELECT name, c_value, n_value
  FROM vorel.vorel_session_dados
 WHERE pid = pg_backend_pid()
   AND inicio_sessao = vorel.sessao_inicio()
  WITH LOCAL CHECK OPTION;

-- Sessions that enabled a password-protected role (vorel.habilita_papel) and the one-time
-- challenges handed out for it. Only the suite's SECURITY DEFINER functions write them.
CREATE TABLE IF NOT EXISTS vorel.sessao_papel (
  pid           integer     NOT NULL,
  inicio_sessao timestamptz NOT NULL,
  papel         name        NOT NULL,
  usuario       name        NOT NULL,
  habilitada_em timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (pid, inicio_sessao, papel)
);

CREATE TABLE IF NOT EXISTS vorel.desafio_pendente (
  pid           integer     NOT NULL,
  inicio_sessao timestamptz NOT NULL,
  papel         name        NOT NULL,
  desafio       text        NOT NULL,
  validade      timestamptz NOT NULL,
  PRIMARY KEY (pid, inicio_sessao, papel)
);

-- Rows of sessions that ended are invisible to everyone; this removes them. Run on every
-- enabling of a role. A backend whose start time cannot be read keeps its rows.
CREATE OR REPLACE FUNCTION vorel.limpa_sessoes_encerradas() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  tabela pg_catalog.regclass;
  n      integer := 0;
  m      integer;
BEGIN
  FOR tabela IN SELECT t.oid FROM pg_catalog.pg_class t
                 WHERE t.oid IN (pg_catalog.to_regclass('vorel.vorel_session_dados'), pg_catalog.to_regclass('vorel.sessao_papel'),
                                 pg_catalog.to_regclass('vorel.desafio_pendente'),
                                 pg_catalog.to_regclass('vorel_fis.inconsistencia_contabilizacao_dados'))
  LOOP
    EXECUTE pg_catalog.format('DELETE FROM %s d
                                WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_get_activity(NULL) a
                                                   WHERE a.pid = d.pid
                                                     AND (a.backend_start = d.inicio_sessao OR a.backend_start IS NULL))',
                              tabela);
    GET DIAGNOSTICS m = ROW_COUNT;
    n := n + m;
  END LOOP;
  RETURN n;
END
$$;

-- The session's current company lives in a session setting, never in a shared table.
CREATE OR REPLACE FUNCTION vorel.get_empresa() RETURNS integer
LANGUAGE sql STABLE
RETURN CAST(NULLIF(pg_catalog.current_setting('vorel.empresa', true), '') AS integer);

CREATE OR REPLACE PROCEDURE vorel.set_empresa(codigo_empresa numeric)
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM pg_catalog.set_config('vorel.empresa',
                                COALESCE(CAST(CAST(codigo_empresa AS integer) AS text), ''), false);
END
$$;

-- Date style day-month-year with ISO output, a C-like numeric locale, as the library expects,
-- and the workstation's decimal separator for the numbers the list writes into its texts.
-- No text the server signs or hashes reads the separator (nor any other session setting).
-- The argument list changed; the old procedure must not stay beside the new one.
DROP PROCEDURE IF EXISTS vorel.set_nls_parameters();
CREATE OR REPLACE PROCEDURE vorel.set_nls_parameters(separador_decimal text DEFAULT '.')
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF separador_decimal IS NULL OR pg_catalog.length(separador_decimal) <> 1 OR separador_decimal ~ '[0-9+-]' THEN
    RAISE EXCEPTION 'vorel.set_nls_parameters: the decimal separator must be one character other than a digit or sign, not "%"',
      separador_decimal USING ERRCODE = '22023';
  END IF;
  PERFORM pg_catalog.set_config('DateStyle', 'ISO, DMY', false);
  PERFORM pg_catalog.set_config('IntervalStyle', 'postgres', false);
  PERFORM pg_catalog.set_config('lc_numeric', 'C', false);
  PERFORM pg_catalog.set_config('lc_monetary', 'C', false);
  PERFORM pg_catalog.set_config('extra_float_digits', '1', false);
  PERFORM pg_catalog.set_config('vorel.separador_decimal', separador_decimal, false);
END
$$;

-- A number as text the way the database writes one by default (shortest form, no
-- grouping, no trailing zeros) with the session's decimal separator; null stays null.
-- For what the list shows: what the server signs uses vorel.numero_fixo.
CREATE OR REPLACE FUNCTION vorel.numero_texto(valor numeric) RETURNS text
LANGUAGE sql STABLE
RETURN pg_catalog.replace(CAST(pg_catalog.trim_scale(valor) AS text), '.',
                          COALESCE(NULLIF(pg_catalog.current_setting('vorel.separador_decimal', true), ''), '.'));

-- The same number in one fixed form whatever the session set: a dot, shortest form.
CREATE OR REPLACE FUNCTION vorel.numero_fixo(valor numeric) RETURNS text
LANGUAGE sql IMMUTABLE
RETURN CAST(pg_catalog.trim_scale(valor) AS text);
