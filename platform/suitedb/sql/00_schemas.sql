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

-- crypt() for the role password hash.
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA vorel;

-- The role the library enables after checking its password (vorel.habilita_vorel_user).
-- Roles are cluster-wide, so several suite databases of one server share it.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vorel_user') THEN
    CREATE ROLE vorel_user NOLOGIN;
  END IF;
END
$$;

-- Marks a database that holds the suite's objects (install refuses to run twice without --upgrade).
CREATE TABLE IF NOT EXISTS vorel.instalacao (
  versao          integer     NOT NULL,
  data_instalacao timestamptz NOT NULL DEFAULT now(),
  data_upgrade    timestamptz
);
