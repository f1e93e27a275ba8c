-- Schemas, extensions and the application role of the suite database.
-- Every file here is idempotent: install --upgrade runs them again over live data.

CREATE SCHEMA IF NOT EXISTS vorel;
CREATE SCHEMA IF NOT EXISTS vorel_fro;
CREATE SCHEMA IF NOT EXISTS vorel_fis;
CREATE SCHEMA IF NOT EXISTS vorel_ven;
CREATE SCHEMA IF NOT EXISTS vorel_rh;

-- Searches that ignore case compare upper(column) with upper(word) on the server. Under
-- the "C" LC_CTYPE the server maps only a-z, and "joão" would not find "JOÃO": the
-- database needs a UTF-8 LC_CTYPE (C.UTF-8, pt_BR.UTF-8, ...).
DO $$
BEGIN
  IF upper('ãé') <> 'ÃÉ' THEN
    RAISE WARNING 'install: this database''s LC_CTYPE (%) upper-cases only unaccented letters, so searches that ignore case miss accented words; create the database with a UTF-8 LC_CTYPE such as C.UTF-8',
      current_setting('lc_ctype');
  END IF;
END
$$;

-- digest(), hmac() and gen_random_bytes() for the role's challenge, the history and the certificates.
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA vorel;

-- The suite's roles. Roles are cluster-wide, so several suite databases of one server
-- share them.
--   vorel_owner          owns every object of the suite and its SECURITY DEFINER functions;
--                        no login, no superuser, only what those functions need.
--   vorel_login          the suite's login users are its members: they may connect and
--                        enable the role, nothing more.
--   vorel_user           what an enabled session works as (vorel.habilita_papel); nobody
--                        keeps it between sessions.
--   vorel_user_exclusao  vorel_user and the right to delete measurements, for the users
--                        whose rights include it (DELETE also lets a session lock a table).
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES ('vorel_owner'), ('vorel_login'), ('vorel_user'), ('vorel_user_exclusao')) AS t(nome)
  LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = r.nome) THEN
      EXECUTE format('CREATE ROLE %I NOLOGIN', r.nome);
    END IF;
  END LOOP;
  ALTER ROLE vorel_owner NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
  ALTER ROLE vorel_user NOLOGIN NOSUPERUSER INHERIT NOBYPASSRLS;
  ALTER ROLE vorel_user_exclusao NOLOGIN NOSUPERUSER INHERIT NOBYPASSRLS;
END
$$;
GRANT vorel_user TO vorel_user_exclusao;

-- Identifiers were integer in earlier versions: a script taking ids from a sequence could
-- use them all up in hours. Widens a column to bigint where it is still integer (the
-- install's own helper, gone with its session).
CREATE PROCEDURE pg_temp.amplia_para_bigint(tabela text, coluna name)
LANGUAGE plpgsql AS $$
BEGIN
  IF (SELECT a.atttypid FROM pg_catalog.pg_attribute a
       WHERE a.attrelid = to_regclass(tabela) AND a.attname = coluna) = CAST('integer' AS regtype) THEN
    EXECUTE format('ALTER TABLE %s ALTER COLUMN %I TYPE bigint', tabela, coluna);
  END IF;
END
$$;

-- Marks a database that holds the suite's objects (install refuses to run twice without --upgrade).
CREATE TABLE IF NOT EXISTS vorel.instalacao (
  versao          integer     NOT NULL,
  data_instalacao timestamptz NOT NULL DEFAULT now(),
  data_upgrade    timestamptz
);
