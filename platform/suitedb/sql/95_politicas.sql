-- Row-level security: what the server enforces whatever the client does.
--
-- * A session sees and writes rows only while it has enabled vorel_user with the role's
--   password (vorel.habilita_papel); a bare SET ROLE vorel_user reads nothing and writes
--   nothing.
-- * Rows that belong to a company (a codigo_empresa column) are seen and written only by
--   users permitted to work with that company (vorel.usuario_empresa).
-- * Inserts, updates and deletes need the user's right (vorel.direito_usuario); a refused
--   statement fails with the worded reason before it touches a row.
--
-- Every test is a STABLE function wrapped in a scalar subquery, so the planner evaluates it
-- once per statement (an InitPlan), never per row. Each is written so that the planner
-- estimates it keeps nearly every row (an integer inequality, an IS NOT NULL), which is what
-- happens for the users who see anything at all: a bare boolean or an "= ANY" of an unknown
-- array would count as dropping half or two thirds of the rows and turn the measurement
-- list's joins around. Owners and superusers are not subject to the policies (install,
-- demo data, benchmarks' generator).

-- Refuses a write of a session that is not enabled or lacks the right, once per statement.
-- Without it a refused UPDATE or DELETE would only find no rows.
CREATE OR REPLACE FUNCTION vorel.recusa_escrita_sem_direito() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NOT row_security_active(TG_RELID) THEN
    RETURN NULL;
  END IF;
  IF NOT vorel.sessao_habilitada() THEN
    RAISE EXCEPTION 'Gravação recusada: a sessão não habilitou o papel VOREL_USER com a sua senha.'
      USING ERRCODE = '42501';
  ELSIF TG_OP = 'INSERT' AND vorel.get_no_insert() = 1 THEN
    RAISE EXCEPTION 'O usuário % não tem direito de incluir registros.', session_user USING ERRCODE = '42501';
  ELSIF TG_OP = 'UPDATE' AND vorel.get_no_update() = 1 THEN
    RAISE EXCEPTION 'O usuário % não tem direito de alterar registros.', session_user USING ERRCODE = '42501';
  ELSIF TG_OP = 'DELETE' AND vorel.get_no_delete() = 1 THEN
    RAISE EXCEPTION 'O usuário % não tem direito de excluir registros.', session_user USING ERRCODE = '42501';
  END IF;
  RETURN NULL;
END
$$;

DO $$
DECLARE
  habilitada text := '(SELECT CAST(vorel.sessao_habilitada() AS integer)) <> 0';
  t        regclass;
  acesso   text;  -- the rows a session sees, changes and deletes
  grava    text;  -- the rows it may write
BEGIN
  FOR t IN
    SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE c.relkind IN ('r', 'p')
       AND (n.nspname IN ('vorel_fro', 'vorel_fis', 'vorel_ven', 'vorel_rh')
            OR c.oid IN (to_regclass('vorel.direito_usuario'), to_regclass('vorel.usuario_empresa')))
     ORDER BY 1
  LOOP
    IF t IN (to_regclass('vorel.direito_usuario'), to_regclass('vorel.usuario_empresa')) THEN
      acesso := 'usuario = session_user AND ' || habilitada;
      grava := acesso;
    ELSIF EXISTS (SELECT 1 FROM pg_attribute a
                   WHERE a.attrelid = t AND a.attname = 'codigo_empresa' AND NOT a.attisdropped)
          -- A vehicle's company is where it is registered; any company may measure it.
          AND t <> to_regclass('vorel_fro.equipamento') THEN
      acesso := 'array_position((SELECT vorel.empresas_permitidas()), codigo_empresa) IS NOT NULL';
      -- A missing company is for the column's NOT NULL to refuse, in its own words.
      grava := habilitada || ' AND (codigo_empresa IS NULL OR ' || acesso || ')';
    ELSE
      acesso := habilitada;
      grava := acesso;
    END IF;
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('DROP POLICY IF EXISTS acesso ON %s', t);
    EXECUTE format('CREATE POLICY acesso ON %s USING (%s) WITH CHECK (%s)', t, acesso, grava);

    -- Rights, on every table vorel_user may write.
    EXECUTE format('DROP POLICY IF EXISTS direito_incluir ON %s', t);
    EXECUTE format('DROP POLICY IF EXISTS direito_alterar ON %s', t);
    EXECUTE format('DROP POLICY IF EXISTS direito_excluir ON %s', t);
    EXECUTE format('DROP TRIGGER IF EXISTS recusa_escrita_sem_direito ON %s', t);
    IF has_any_column_privilege('vorel_user', t, 'INSERT, UPDATE') OR has_table_privilege('vorel_user_exclusao', t, 'DELETE') THEN
      EXECUTE format('CREATE POLICY direito_incluir ON %s AS RESTRICTIVE FOR INSERT
                        WITH CHECK ((SELECT vorel.get_no_insert()) <> 1)', t);
      EXECUTE format('CREATE POLICY direito_alterar ON %s AS RESTRICTIVE FOR UPDATE
                        USING ((SELECT vorel.get_no_update()) <> 1)', t);
      EXECUTE format('CREATE POLICY direito_excluir ON %s AS RESTRICTIVE FOR DELETE
                        USING ((SELECT vorel.get_no_delete()) <> 1)', t);
      EXECUTE format('CREATE TRIGGER recusa_escrita_sem_direito BEFORE INSERT OR UPDATE OR DELETE ON %s
                        FOR EACH STATEMENT EXECUTE FUNCTION vorel.recusa_escrita_sem_direito()', t);
    END IF;
  END LOOP;
END
$$;

-- Views read their tables with their owner's rights, past the policies, unless told not to.
ALTER VIEW vorel_rh.v_funcionario_ativo SET (security_invoker = true);
