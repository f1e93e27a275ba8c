-- Rights per database user, company permissions and the password of the role vorel_user.
-- Everything is decided by session_user: the library may SET ROLE vorel_user, which
-- changes current_user but not who logged in.

CREATE TABLE IF NOT EXISTS vorel.direito_usuario (
  usuario name    PRIMARY KEY,
  insere  boolean NOT NULL DEFAULT false,
  altera  boolean NOT NULL DEFAULT false,
  exclui  boolean NOT NULL DEFAULT false
);

CREATE TABLE IF NOT EXISTS vorel.usuario_empresa (
  usuario        name    NOT NULL,
  codigo_empresa integer NOT NULL REFERENCES vorel_fis.empresa ON DELETE CASCADE,
  PRIMARY KEY (usuario, codigo_empresa)
);

-- A server superuser (the administrator) has every right and every company;
-- anyone else has only what the tables grant.
CREATE OR REPLACE FUNCTION vorel.usuario_administrador() RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT COALESCE((SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user), false)
$$;

-- 1 = the session user lacks the right.
CREATE OR REPLACE FUNCTION vorel.get_no_insert() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT CASE WHEN vorel.usuario_administrador()
                OR COALESCE((SELECT d.insere FROM vorel.direito_usuario d WHERE d.usuario = session_user), false)
              THEN 0 ELSE 1 END
$$;

CREATE OR REPLACE FUNCTION vorel.get_no_update() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT CASE WHEN vorel.usuario_administrador()
                OR COALESCE((SELECT d.altera FROM vorel.direito_usuario d WHERE d.usuario = session_user), false)
              THEN 0 ELSE 1 END
$$;

CREATE OR REPLACE FUNCTION vorel.get_no_delete() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT CASE WHEN vorel.usuario_administrador()
                OR COALESCE((SELECT d.exclui FROM vorel.direito_usuario d WHERE d.usuario = session_user), false)
              THEN 0 ELSE 1 END
$$;

-- 1 = the session user may work with the company.
CREATE OR REPLACE FUNCTION vorel.permissao_empresa(codigo numeric) RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  v_codigo integer := codigo;
BEGIN
  IF v_codigo IS NULL THEN
    RETURN 0;
  END IF;
  IF vorel.usuario_administrador() THEN
    RETURN 1;
  END IF;
  RETURN CASE WHEN EXISTS (SELECT 1 FROM vorel.usuario_empresa u
                            WHERE u.usuario = session_user AND u.codigo_empresa = v_codigo)
              THEN 1 ELSE 0 END;
END
$$;

-- Hash (crypt format) of each password-protected role's password; never the password itself.
CREATE TABLE IF NOT EXISTS vorel.senha_papel (
  papel name PRIMARY KEY,
  hash  text NOT NULL
);

-- Checks the role password before the library runs SET ROLE vorel_user.
-- PostgreSQL has no password-protected roles: the login users are NOINHERIT members of
-- vorel_user, so they hold no table rights until the role is set.
CREATE OR REPLACE FUNCTION vorel.habilita_vorel_user(senha text) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, vorel AS $$
DECLARE
  v_hash text;
BEGIN
  SELECT s.hash INTO v_hash FROM vorel.senha_papel s WHERE s.papel = 'vorel_user';
  IF v_hash IS NULL THEN
    RAISE EXCEPTION 'A senha do papel VOREL_USER não foi configurada neste banco de dados.'
      USING ERRCODE = '28P01';
  END IF;
  IF senha IS NULL OR vorel.crypt(senha, v_hash) <> v_hash THEN
    RAISE EXCEPTION 'Senha do papel VOREL_USER inválida.'
      USING ERRCODE = '28P01',
            HINT = 'Verifique a senha do papel nas configurações da instalação (VorelUserPassword).';
  END IF;
  IF NOT pg_has_role(session_user, 'vorel_user', 'MEMBER') THEN
    RAISE EXCEPTION 'O usuário % não recebeu o papel VOREL_USER.', session_user
      USING ERRCODE = '42501';
  END IF;
  RETURN true;
END
$$;
