-- Change history of the measurements, kept by the server: every insert, update and
-- delete of vorel_fro.equipamento_ctl_temperatura leaves a record (who logged in, when,
-- the row before and after) that only the trigger writes. Each record carries a SHA-256
-- hash over its own fields, the measurement's id and the hash of the measurement's
-- previous record, so a record changed, removed or slipped in breaks the chain
-- (vorel_fro.verifica_historico).

CREATE SEQUENCE IF NOT EXISTS vorel_fro.sq_historico_afericao;

-- Whether this run brings the history to the database (see the end of this file).
DO $$
BEGIN
  PERFORM set_config('vorel.historico_novo', CAST(to_regclass('vorel_fro.historico_afericao') IS NULL AS text), true);
END
$$;

CREATE TABLE IF NOT EXISTS vorel_fro.historico_afericao (
  id_historico                   bigint      PRIMARY KEY,
  id_equipamento_ctl_temperatura bigint      NOT NULL,
  -- The row's company (the old row's for a delete): whose users may read the record.
  codigo_empresa                 integer     NOT NULL,
  -- INCLUSAO, ALTERACAO, EXCLUSAO; INICIAL for a row found when its history began.
  operacao                       varchar(10) NOT NULL,
  usuario                        name        NOT NULL,
  data_hora                      timestamptz NOT NULL,
  dados_anteriores               jsonb,
  dados_novos                    jsonb,
  hash_anterior                  bytea,
  hash                           bytea       NOT NULL
);
CALL pg_temp.amplia_para_bigint('vorel_fro.historico_afericao', 'id_equipamento_ctl_temperatura');
CREATE INDEX IF NOT EXISTS historico_afericao_medicao
  ON vorel_fro.historico_afericao (id_equipamento_ctl_temperatura, id_historico);
CREATE INDEX IF NOT EXISTS historico_afericao_empresa ON vorel_fro.historico_afericao (codigo_empresa);

-- What a record's hash covers. Every field is written out unambiguously: the time in UTC
-- to the microsecond, the rows as jsonb's own (canonical) text; no session setting
-- (DateStyle, TimeZone, extra_float_digits, lc_numeric, a separator) enters it, so a
-- record hashes alike in every session. Plain SQL without a SET clause so that it is
-- inlined (a bulk load hashes a million records): every name in it carries its schema.
CREATE OR REPLACE FUNCTION vorel_fro.hash_historico(h vorel_fro.historico_afericao) RETURNS bytea
LANGUAGE sql STABLE AS $$
  SELECT vorel.digest(pg_catalog.convert_to(pg_catalog.concat_ws(E'\x1f',
           'h1',
           COALESCE(pg_catalog.encode(h.hash_anterior, 'hex'), ''),
           CAST(h.id_historico AS pg_catalog.text),
           CAST(h.id_equipamento_ctl_temperatura AS pg_catalog.text),
           CAST(h.codigo_empresa AS pg_catalog.text),
           h.operacao,
           h.usuario,
           pg_catalog.to_char(h.data_hora AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"'),
           COALESCE(CAST(h.dados_anteriores AS pg_catalog.text), ''),
           COALESCE(CAST(h.dados_novos AS pg_catalog.text), '')), 'UTF8'), 'sha256')
$$;

-- A new record of a measurement, chained to its last one and written. Only the trigger
-- (which runs as the owner) calls it.
DROP FUNCTION IF EXISTS vorel_fro.grava_historico(integer, integer, text, jsonb, jsonb);
CREATE OR REPLACE FUNCTION vorel_fro.grava_historico(p_id bigint, p_empresa integer, p_operacao text,
                                                     p_anteriores jsonb, p_novos jsonb) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  h vorel_fro.historico_afericao;
BEGIN
  h.id_historico := nextval('vorel_fro.sq_historico_afericao');
  h.id_equipamento_ctl_temperatura := p_id;
  h.codigo_empresa := p_empresa;
  h.operacao := p_operacao;
  h.usuario := session_user;
  h.data_hora := clock_timestamp();
  h.dados_anteriores := p_anteriores;
  h.dados_novos := p_novos;
  SELECT x.hash INTO h.hash_anterior
    FROM vorel_fro.historico_afericao x
   WHERE x.id_equipamento_ctl_temperatura = p_id
   ORDER BY x.id_historico DESC
   LIMIT 1;
  h.hash := vorel_fro.hash_historico(h);
  INSERT INTO vorel_fro.historico_afericao SELECT h.*;
END
$$;
REVOKE EXECUTE ON FUNCTION vorel_fro.grava_historico(bigint, integer, text, jsonb, jsonb) FROM PUBLIC;

-- The record of each change. The row lock of the measurement orders two sessions that
-- change it, so each record chains to the one committed before it. A measurement keeps
-- its identifier for life: the chain is found by it.
CREATE OR REPLACE FUNCTION vorel_fro.registra_historico_afericao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    PERFORM vorel_fro.grava_historico(NEW.id_equipamento_ctl_temperatura, NEW.codigo_empresa, 'INCLUSAO',
                                      NULL, to_jsonb(NEW));
  ELSIF TG_OP = 'DELETE' THEN
    PERFORM vorel_fro.grava_historico(OLD.id_equipamento_ctl_temperatura, OLD.codigo_empresa, 'EXCLUSAO',
                                      to_jsonb(OLD), NULL);
  ELSIF NEW.id_equipamento_ctl_temperatura <> OLD.id_equipamento_ctl_temperatura THEN
    RAISE EXCEPTION 'O código da aferição (%) não pode ser alterado.', OLD.id_equipamento_ctl_temperatura
      USING ERRCODE = '42501';
  ELSIF to_jsonb(NEW) <> to_jsonb(OLD) THEN
    -- Saving a measurement unchanged writes every column again and changes nothing.
    PERFORM vorel_fro.grava_historico(NEW.id_equipamento_ctl_temperatura, NEW.codigo_empresa, 'ALTERACAO',
                                      to_jsonb(OLD), to_jsonb(NEW));
  END IF;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS historico ON vorel_fro.equipamento_ctl_temperatura;
CREATE TRIGGER historico AFTER INSERT OR UPDATE OR DELETE ON vorel_fro.equipamento_ctl_temperatura
  FOR EACH ROW EXECUTE FUNCTION vorel_fro.registra_historico_afericao();

-- Starts the history of every measurement that has none, with a record INICIAL of the row
-- as it stands: the rows of a database installed before the history (once, by the install
-- that brings it), and those a bulk load wrote with the triggers off (generate). Set-based;
-- returns how many it recorded. Later, a measurement without history is a fault that
-- vorel_fro.verifica_historico reports, never made good by an upgrade.
CREATE OR REPLACE FUNCTION vorel_fro.registra_historico_inicial() RETURNS bigint
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  n bigint;
BEGIN
  INSERT INTO vorel_fro.historico_afericao
  SELECT q.id_historico, q.id_equipamento_ctl_temperatura, q.codigo_empresa, 'INICIAL', session_user, q.data_hora,
         NULL, q.dados_novos, NULL,
         vorel_fro.hash_historico(CAST(ROW(q.id_historico, q.id_equipamento_ctl_temperatura, q.codigo_empresa,
                                           'INICIAL', session_user, q.data_hora, NULL, q.dados_novos, NULL, NULL)
                                       AS vorel_fro.historico_afericao))
    FROM (SELECT nextval('vorel_fro.sq_historico_afericao') AS id_historico, c.id_equipamento_ctl_temperatura,
                 c.codigo_empresa, clock_timestamp() AS data_hora, to_jsonb(c) AS dados_novos
            FROM (SELECT c.*
                    FROM vorel_fro.equipamento_ctl_temperatura c
                   WHERE NOT EXISTS (SELECT 1 FROM vorel_fro.historico_afericao h
                                      WHERE h.id_equipamento_ctl_temperatura = c.id_equipamento_ctl_temperatura)
                   ORDER BY c.id_equipamento_ctl_temperatura) c) q;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;
REVOKE EXECUTE ON FUNCTION vorel_fro.registra_historico_inicial() FROM PUBLIC;
DO $$
BEGIN
  IF current_setting('vorel.historico_novo') = 'true' THEN
    PERFORM vorel_fro.registra_historico_inicial();
  END IF;
END
$$;

-- The chains of the measurements of the companies the session may see (every company for a
-- server superuser, enabled or not), or of one of them, or of one measurement: one row per fault, the first fault of the database first. A fault is
--   ALTERADO          the record's hash does not match its fields
--   ELO_ROMPIDO       its link does not match the hash of the measurement's previous record
--                     (a record was removed, slipped in or altered before it)
--   DIFERE_DA_TABELA  the measurement's row is not what its last record says (changed past
--                     the trigger, or the last records removed)
--   EXCLUSAO_AUSENTE  the measurement is gone but its last record is no deletion
--   SEM_HISTORICO     the measurement has no record at all (id_historico null)
-- The whole chain of a measurement is read, also its records of companies the session may
-- not see (a measurement moved between companies), so a chain never looks broken for lack
-- of rights; what is returned names only records and measurements.
DROP FUNCTION IF EXISTS vorel_fro.verifica_historico(integer, integer);
CREATE OR REPLACE FUNCTION vorel_fro.verifica_historico(p_empresa integer DEFAULT NULL, p_id bigint DEFAULT NULL)
RETURNS TABLE (id_historico bigint, id_equipamento_ctl_temperatura bigint, falha text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  WITH permitidas AS (
    SELECT vorel.usuario_administrador() AS todas, vorel.empresas_permitidas() AS empresas
  ), medicoes AS (
    SELECT h.id_equipamento_ctl_temperatura AS id
      FROM vorel_fro.historico_afericao h, permitidas p
     WHERE (p.todas OR array_position(p.empresas, h.codigo_empresa) IS NOT NULL)
       AND (p_empresa IS NULL OR h.codigo_empresa = p_empresa)
       AND (p_id IS NULL OR h.id_equipamento_ctl_temperatura = p_id)
    UNION
    SELECT c.id_equipamento_ctl_temperatura
      FROM vorel_fro.equipamento_ctl_temperatura c, permitidas p
     WHERE (p.todas OR array_position(p.empresas, c.codigo_empresa) IS NOT NULL)
       AND (p_empresa IS NULL OR c.codigo_empresa = p_empresa)
       AND (p_id IS NULL OR c.id_equipamento_ctl_temperatura = p_id)
  ), cadeia AS (
    SELECT h,
           lag(h.hash) OVER (PARTITION BY h.id_equipamento_ctl_temperatura ORDER BY h.id_historico) AS hash_esperado,
           row_number() OVER (PARTITION BY h.id_equipamento_ctl_temperatura ORDER BY h.id_historico DESC) = 1 AS ultimo
      FROM vorel_fro.historico_afericao h
     WHERE h.id_equipamento_ctl_temperatura IN (SELECT m.id FROM medicoes m)
  ), falhas AS (
    SELECT (k.h).id_historico, (k.h).id_equipamento_ctl_temperatura, f.falha
      FROM cadeia k
      LEFT JOIN vorel_fro.equipamento_ctl_temperatura c
        ON c.id_equipamento_ctl_temperatura = (k.h).id_equipamento_ctl_temperatura
     CROSS JOIN LATERAL (VALUES
       (CASE WHEN (k.h).hash IS DISTINCT FROM vorel_fro.hash_historico(k.h) THEN 'ALTERADO' END),
       (CASE WHEN (k.h).hash_anterior IS DISTINCT FROM k.hash_esperado THEN 'ELO_ROMPIDO' END),
       (CASE WHEN k.ultimo AND c.id_equipamento_ctl_temperatura IS NOT NULL
                  AND ((k.h).operacao = 'EXCLUSAO' OR NOT (k.h).dados_novos <@ to_jsonb(c)) THEN 'DIFERE_DA_TABELA' END),
       (CASE WHEN k.ultimo AND c.id_equipamento_ctl_temperatura IS NULL
                  AND (k.h).operacao <> 'EXCLUSAO' THEN 'EXCLUSAO_AUSENTE' END)) AS f(falha)
     WHERE f.falha IS NOT NULL
    UNION ALL
    SELECT NULL, m.id, 'SEM_HISTORICO'
      FROM medicoes m
     WHERE NOT EXISTS (SELECT 1 FROM vorel_fro.historico_afericao h WHERE h.id_equipamento_ctl_temperatura = m.id)
  )
  SELECT f.id_historico, f.id_equipamento_ctl_temperatura, f.falha
    FROM falhas f
   ORDER BY f.id_historico NULLS LAST, f.id_equipamento_ctl_temperatura,
            array_position(ARRAY['ALTERADO', 'ELO_ROMPIDO', 'DIFERE_DA_TABELA', 'EXCLUSAO_AUSENTE'], f.falha)
$$;

-- What each record of a measurement changed, field by field, in the order of the table's
-- columns: for an insert every field it filled, for a delete every field it emptied. Values
-- are the rows' jsonb texts (numbers with a dot, dates and times in ISO 8601). Runs as the
-- caller: the records of companies the session may not see are not shown.
DROP FUNCTION IF EXISTS vorel_fro.alteracoes_afericao(integer);
CREATE OR REPLACE FUNCTION vorel_fro.alteracoes_afericao(p_id bigint)
RETURNS TABLE (id_historico bigint, data_hora timestamptz, usuario name, operacao varchar,
               campo text, valor_anterior text, valor_novo text)
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT h.id_historico, h.data_hora, h.usuario, h.operacao, c.campo, c.anterior, c.novo
    FROM vorel_fro.historico_afericao h
   CROSS JOIN LATERAL (
          SELECT COALESCE(a.key, n.key) AS campo, a.value #>> '{}' AS anterior, n.value #>> '{}' AS novo
            FROM jsonb_each(h.dados_anteriores) a
            FULL JOIN jsonb_each(h.dados_novos) n ON n.key = a.key
           WHERE a.value IS DISTINCT FROM n.value
             AND (COALESCE(jsonb_typeof(a.value), 'null') <> 'null'
                  OR COALESCE(jsonb_typeof(n.value), 'null') <> 'null')) c
    LEFT JOIN pg_catalog.pg_attribute col
      ON col.attrelid = CAST('vorel_fro.equipamento_ctl_temperatura' AS regclass) AND col.attname = c.campo
   WHERE h.id_equipamento_ctl_temperatura = p_id
   ORDER BY h.id_historico, col.attnum NULLS LAST, c.campo
$$;
