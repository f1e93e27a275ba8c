-- Who may do what with the suite's objects (99_dono.sql gives them their owner). Run
-- whole on every install and upgrade: it first takes back what earlier versions granted,
-- then grants again.
--
-- A login of the suite (a member of vorel_login) may connect, hand the host's parameter
-- rows over and enable the role; it holds no right on any table. Only a session that
-- enabled the role works as vorel_user (see vorel.confere_prova_papel), and that role
-- holds no table-wide UPDATE, DELETE or TRUNCATE, which PostgreSQL reads as the right to
-- lock a table against every other session: updates are granted column by column, and
-- deleting measurements is vorel_user_exclusao's, the role of the users with that right.

-- What the owner's SECURITY DEFINER functions need besides their own objects: the start
-- time of any backend (vorel.sessao_inicio, vorel.limpa_sessoes_encerradas) and granting
-- the enabled roles for one transaction.
GRANT pg_read_all_stats TO vorel_owner;
GRANT vorel_user, vorel_user_exclusao TO vorel_owner WITH ADMIN OPTION;

-- The database: connected to by the suite's logins only.
DO $$
BEGIN
  EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
  EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO vorel_login', current_database());
END
$$;

-- Earlier versions made the logins NOINHERIT members of vorel_user for good. They become
-- members of vorel_login, which they must inherit from to connect at all; nobody keeps
-- vorel_user now, so inheriting gives them nothing else of the suite.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT a.rolname, a.rolinherit, CAST(CAST(m.roleid AS regrole) AS text) AS papel
      FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles a ON a.oid = m.member
     WHERE m.roleid IN (to_regrole('vorel_user'), to_regrole('vorel_user_exclusao'))
       AND a.rolname NOT IN ('vorel_owner', 'vorel_user_exclusao')
  LOOP
    IF r.papel = 'vorel_user' AND r.rolname <> 'vorel_login' THEN
      EXECUTE format('GRANT vorel_login TO %I', r.rolname);
      IF NOT r.rolinherit THEN
        EXECUTE format('ALTER ROLE %I INHERIT', r.rolname);
        RAISE NOTICE 'install: % is now a member of vorel_login and inherits its rights (connect, enable the role)', r.rolname;
      END IF;
    END IF;
    EXECUTE format('REVOKE %I FROM %I', r.papel, r.rolname);
  END LOOP;
END
$$;

-- Tables, views and sequences: nothing for anyone, then what each role needs.
REVOKE ALL ON ALL TABLES IN SCHEMA vorel, vorel_fro, vorel_fis, vorel_ven, vorel_rh
  FROM PUBLIC, vorel_login, vorel_user, vorel_user_exclusao;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA vorel, vorel_fro, vorel_fis, vorel_ven, vorel_rh
  FROM PUBLIC, vorel_login, vorel_user, vorel_user_exclusao;
REVOKE ALL ON SCHEMA vorel, vorel_fro, vorel_fis, vorel_ven, vorel_rh FROM PUBLIC, vorel_login, vorel_user;

GRANT USAGE ON SCHEMA vorel TO vorel_login, vorel_user;
GRANT USAGE ON SCHEMA vorel_fro, vorel_fis, vorel_ven, vorel_rh TO vorel_user;
GRANT SELECT ON ALL TABLES IN SCHEMA vorel_fro, vorel_fis, vorel_ven, vorel_rh TO vorel_user;
REVOKE ALL ON vorel_fis.inconsistencia_contabilizacao_dados FROM vorel_user;
GRANT SELECT ON vorel.direito_usuario, vorel.usuario_empresa TO vorel_user;
GRANT USAGE, SELECT ON SEQUENCE vorel_fro.sq_equipamento_ctl_temperatura, vorel_fis.sq_lancamento_contabil TO vorel_user;
GRANT DELETE ON vorel_fro.equipamento_ctl_temperatura TO vorel_user_exclusao;
DO $$
DECLARE
  t regclass;
BEGIN
  FOREACH t IN ARRAY ARRAY[CAST('vorel_fro.equipamento_ctl_temperatura' AS regclass),
                           CAST('vorel_fis.lancamento_contabil' AS regclass)] LOOP
    EXECUTE format('GRANT INSERT, UPDATE (%s) ON %s TO vorel_user',
                   (SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum)
                      FROM pg_catalog.pg_attribute a
                     WHERE a.attrelid = t AND a.attnum > 0 AND NOT a.attisdropped AND a.attgenerated = ''),
                   t);
  END LOOP;
END
$$;

-- Session-private rows (each session sees only its own): the host writes its parameter
-- rows before the role may be enabled; the library deletes them once it is.
GRANT SELECT, INSERT ON vorel.vorel_session TO vorel_login, vorel_user;
GRANT DELETE ON vorel.vorel_session TO vorel_user;
GRANT SELECT, INSERT, DELETE ON vorel_fis.inconsistencia_contabilizacao TO vorel_user;

-- Functions and procedures: the SECURITY DEFINER ones only to who needs them; the others
-- run with the caller's rights and are for every login of the suite; trigger functions
-- and the install's own helpers for nobody.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT CAST(CAST(p.oid AS regprocedure) AS text) AS nome, p.prosecdef, p.prorettype = CAST('trigger' AS regtype) AS gatilho
      FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
     WHERE n.nspname IN ('vorel', 'vorel_fro', 'vorel_fis', 'vorel_ven', 'vorel_rh')
       AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d
                        WHERE d.classid = CAST('pg_catalog.pg_proc' AS regclass) AND d.objid = p.oid AND d.deptype = 'e')
  LOOP
    EXECUTE format('REVOKE ALL ON ROUTINE %s FROM PUBLIC, vorel_login, vorel_user', r.nome);
    IF NOT r.prosecdef AND NOT r.gatilho
       AND r.nome NOT IN ('vorel.limpa_sessoes_encerradas()', 'vorel_fro.refaz_ultima_afericao()',
                          'vorel_fro.registra_historico_inicial()', 'vorel.assinatura_certificado(text,bytea)')
       AND r.nome NOT LIKE 'vorel_fro.grava_historico(%' THEN
      EXECUTE format('GRANT EXECUTE ON ROUTINE %s TO vorel_login, vorel_user', r.nome);
    END IF;
  END LOOP;
END
$$;
GRANT EXECUTE ON FUNCTION vorel.sessao_inicio(), vorel.get_no_insert(), vorel.get_no_update(), vorel.get_no_delete(),
                          vorel.permissao_empresa(numeric)
  TO vorel_login, vorel_user;
GRANT EXECUTE ON FUNCTION vorel.desafio_papel(name), vorel.confere_prova_papel(name, text) TO vorel_login, vorel_user;
GRANT EXECUTE ON FUNCTION vorel.empresas_permitidas(), vorel_fro.verifica_historico(integer, bigint),
                          vorel.assina_certificado(bigint), vorel.confere_assinatura_certificado(text)
  TO vorel_user;
