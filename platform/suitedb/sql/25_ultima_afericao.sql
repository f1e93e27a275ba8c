-- The latest measurement of each vehicle: the one with the highest identifier among all
-- of the vehicle's measurements, of every company. The list's "latest per vehicle" reads
-- a company's rows here instead of looking through all the company's measurements.
-- A trigger keeps it in the transaction of every insert, update and delete of
-- measurements; the install rebuilds it from the measurements, so an upgrade fills it
-- and a load that bypassed triggers is set right by the next --upgrade.
--
-- It is kept for all companies, past the row-level policies, and read under them: a
-- user who may not see the company of a vehicle's latest measurement does not see the
-- vehicle's row either, so the vehicle is in none of the lists of that user's companies.
CREATE TABLE IF NOT EXISTS vorel_fro.ultima_afericao (
  codigo_equipamento             integer PRIMARY KEY,
  id_equipamento_ctl_temperatura bigint  NOT NULL,
  codigo_empresa                 integer NOT NULL  -- the company of that measurement
);
CALL pg_temp.amplia_para_bigint('vorel_fro.ultima_afericao', 'id_equipamento_ctl_temperatura');
CREATE INDEX IF NOT EXISTS ultima_afericao_empresa
  ON vorel_fro.ultima_afericao (codigo_empresa) INCLUDE (id_equipamento_ctl_temperatura);

-- Runs once per statement, over the rows it removed (antigas) and added (novas); an
-- update counts as both.
--
-- Concurrency (read committed): a session that removes measurements first locks the
-- rows of their vehicles, so it waits for any other session that changed them, and
-- every statement after the lock sees what that session committed. Adding goes through
-- ON CONFLICT, which locks the vehicle's row the same way and compares with its newest
-- version. Either way two sessions writing for the same vehicle take turns, and the
-- one that comes second corrects what the first left. Rows are taken in vehicle order,
-- so two statements that touch several vehicles do not wait on each other in a circle.
CREATE OR REPLACE FUNCTION vorel_fro.mantem_ultima_afericao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF TG_OP = 'TRUNCATE' THEN
    DELETE FROM vorel_fro.ultima_afericao;
    RETURN NULL;
  END IF;

  IF TG_OP = 'UPDATE' THEN
    PERFORM 1 FROM vorel_fro.ultima_afericao u
     WHERE u.codigo_equipamento IN (SELECT a.codigo_equipamento FROM antigas a
                                    UNION SELECT n.codigo_equipamento FROM novas n)
     ORDER BY u.codigo_equipamento FOR UPDATE;
  ELSIF TG_OP = 'DELETE' THEN
    PERFORM 1 FROM vorel_fro.ultima_afericao u
     WHERE u.codigo_equipamento IN (SELECT a.codigo_equipamento FROM antigas a)
     ORDER BY u.codigo_equipamento FOR UPDATE;
  END IF;

  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    -- A vehicle that lost its latest measurement and has none left has no row ...
    DELETE FROM vorel_fro.ultima_afericao u
     WHERE (u.codigo_equipamento, u.id_equipamento_ctl_temperatura) IN
           (SELECT a.codigo_equipamento, a.id_equipamento_ctl_temperatura FROM antigas a)
       AND NOT EXISTS (SELECT 1 FROM vorel_fro.equipamento_ctl_temperatura c
                        WHERE c.codigo_equipamento = u.codigo_equipamento);
    -- ... the others take the highest identifier they still have.
    UPDATE vorel_fro.ultima_afericao u
       SET (id_equipamento_ctl_temperatura, codigo_empresa) =
           (SELECT c.id_equipamento_ctl_temperatura, c.codigo_empresa
              FROM vorel_fro.equipamento_ctl_temperatura c
             WHERE c.codigo_equipamento = u.codigo_equipamento
             ORDER BY c.id_equipamento_ctl_temperatura DESC
             LIMIT 1)
     WHERE (u.codigo_equipamento, u.id_equipamento_ctl_temperatura) IN
           (SELECT a.codigo_equipamento, a.id_equipamento_ctl_temperatura FROM antigas a);
  END IF;

  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    INSERT INTO vorel_fro.ultima_afericao AS u (codigo_equipamento, id_equipamento_ctl_temperatura, codigo_empresa)
    SELECT DISTINCT ON (n.codigo_equipamento) n.codigo_equipamento, n.id_equipamento_ctl_temperatura, n.codigo_empresa
      FROM novas n
     ORDER BY n.codigo_equipamento, n.id_equipamento_ctl_temperatura DESC
        ON CONFLICT (codigo_equipamento) DO UPDATE
       SET id_equipamento_ctl_temperatura = EXCLUDED.id_equipamento_ctl_temperatura,
           codigo_empresa = EXCLUDED.codigo_empresa
     WHERE u.id_equipamento_ctl_temperatura < EXCLUDED.id_equipamento_ctl_temperatura
        OR (u.id_equipamento_ctl_temperatura = EXCLUDED.id_equipamento_ctl_temperatura
            AND u.codigo_empresa <> EXCLUDED.codigo_empresa);
  END IF;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS ultima_afericao_inclui ON vorel_fro.equipamento_ctl_temperatura;
DROP TRIGGER IF EXISTS ultima_afericao_altera ON vorel_fro.equipamento_ctl_temperatura;
DROP TRIGGER IF EXISTS ultima_afericao_exclui ON vorel_fro.equipamento_ctl_temperatura;
DROP TRIGGER IF EXISTS ultima_afericao_esvazia ON vorel_fro.equipamento_ctl_temperatura;
CREATE TRIGGER ultima_afericao_inclui AFTER INSERT ON vorel_fro.equipamento_ctl_temperatura
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vorel_fro.mantem_ultima_afericao();
CREATE TRIGGER ultima_afericao_altera AFTER UPDATE ON vorel_fro.equipamento_ctl_temperatura
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vorel_fro.mantem_ultima_afericao();
CREATE TRIGGER ultima_afericao_exclui AFTER DELETE ON vorel_fro.equipamento_ctl_temperatura
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION vorel_fro.mantem_ultima_afericao();
CREATE TRIGGER ultima_afericao_esvazia AFTER TRUNCATE ON vorel_fro.equipamento_ctl_temperatura
  FOR EACH STATEMENT EXECUTE FUNCTION vorel_fro.mantem_ultima_afericao();

-- Makes the table agree with the measurements, writing only the rows that differ.
-- Writers wait until the transaction that calls it ends. Returns the rows it changed.
CREATE OR REPLACE FUNCTION vorel_fro.refaz_ultima_afericao() RETURNS bigint
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  incluidas bigint;
  excluidas bigint;
BEGIN
  LOCK TABLE vorel_fro.equipamento_ctl_temperatura IN SHARE MODE;
  INSERT INTO vorel_fro.ultima_afericao AS u (codigo_equipamento, id_equipamento_ctl_temperatura, codigo_empresa)
  SELECT DISTINCT ON (c.codigo_equipamento) c.codigo_equipamento, c.id_equipamento_ctl_temperatura, c.codigo_empresa
    FROM vorel_fro.equipamento_ctl_temperatura c
   ORDER BY c.codigo_equipamento, c.id_equipamento_ctl_temperatura DESC
      ON CONFLICT (codigo_equipamento) DO UPDATE
     SET id_equipamento_ctl_temperatura = EXCLUDED.id_equipamento_ctl_temperatura,
         codigo_empresa = EXCLUDED.codigo_empresa
   WHERE (u.id_equipamento_ctl_temperatura, u.codigo_empresa)
         IS DISTINCT FROM (EXCLUDED.id_equipamento_ctl_temperatura, EXCLUDED.codigo_empresa);
  GET DIAGNOSTICS incluidas = ROW_COUNT;
  DELETE FROM vorel_fro.ultima_afericao u
   WHERE NOT EXISTS (SELECT 1 FROM vorel_fro.equipamento_ctl_temperatura c
                      WHERE c.codigo_equipamento = u.codigo_equipamento);
  GET DIAGNOSTICS excluidas = ROW_COUNT;
  RETURN incluidas + excluidas;
END
$$;
REVOKE EXECUTE ON FUNCTION vorel_fro.refaz_ultima_afericao() FROM PUBLIC;
DO $$ BEGIN PERFORM vorel_fro.refaz_ultima_afericao(); END $$;
