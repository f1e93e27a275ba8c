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

-- What the server keeps of each password-protected role's password: a salt and the stored
-- key SHA-256(SHA-256(salt || password)). Neither the password nor the client key
-- SHA-256(salt || password) is stored, so this table alone enables nothing.
CREATE TABLE IF NOT EXISTS vorel.senha_papel (
  papel            name  PRIMARY KEY,
  sal              text  NOT NULL,
  chave_armazenada bytea NOT NULL
);
-- Databases installed before the challenge kept a crypt() hash the protocol cannot use;
-- install writes the new key from the settings' password right after this file.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'vorel' AND table_name = 'senha_papel' AND column_name = 'hash') THEN
    DELETE FROM vorel.senha_papel;
    ALTER TABLE vorel.senha_papel DROP COLUMN hash,
      ADD COLUMN sal text NOT NULL, ADD COLUMN chave_armazenada bytea NOT NULL;
  END IF;
END
$$;
-- It took the password itself as a statement parameter, which reaches the server's log.
DROP FUNCTION IF EXISTS vorel.habilita_vorel_user(text);

-- Byte-wise exclusive or of two values of the same length.
CREATE OR REPLACE FUNCTION vorel.xor_bytes(a bytea, b bytea) RETURNS bytea
LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
  SELECT decode(string_agg(lpad(to_hex(get_byte(a, i) # get_byte(b, i)), 2, '0'), '' ORDER BY i), 'hex')
    FROM generate_series(0, length(a) - 1) AS i
$$;

-- PostgreSQL has no password-protected roles. Enabling one is a challenge and response,
-- shaped like SCRAM: the client asks for a challenge (the role's salt and a one-time
-- nonce of this session), and answers habilita_papel with
--   proof = client key XOR HMAC-SHA-256(stored key, nonce)
-- which the server checks by SHA-256(proof XOR HMAC-SHA-256(stored key, nonce)) =
-- stored key. Neither the password nor anything that replays outside this session ever
-- travels, so no log, pg_stat_activity row or error text can hold it.
CREATE OR REPLACE FUNCTION vorel.desafio_papel(p_papel name, OUT sal text, OUT desafio text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  SELECT s.sal INTO sal FROM vorel.senha_papel s WHERE s.papel = p_papel;
  IF sal IS NULL THEN
    RAISE EXCEPTION 'A senha do papel % não foi configurada neste banco de dados.', upper(p_papel)
      USING ERRCODE = '28P01';
  END IF;
  desafio := encode(vorel.gen_random_bytes(32), 'hex');
  INSERT INTO vorel.desafio_pendente AS d (pid, inicio_sessao, papel, desafio, validade)
  VALUES (pg_backend_pid(), vorel.sessao_inicio(), p_papel, desafio, clock_timestamp() + interval '1 minute')
  ON CONFLICT (pid, inicio_sessao, papel)
  DO UPDATE SET desafio = EXCLUDED.desafio, validade = EXCLUDED.validade;
END
$$;

-- True when the proof answers this session's pending challenge: the session is then
-- recorded in sessao_papel, marked as enabled (vorel.sessao_habilitada, what the row-level
-- policies look for), and the client may SET ROLE. False for a wrong proof or no pending
-- challenge; the challenge is used up either way, so a refused proof is not raised as an
-- error here (that would undo it).
CREATE OR REPLACE FUNCTION vorel.habilita_papel(p_papel name, prova text) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  v_desafio  text;
  v_validade timestamptz;
  v_chave    bytea;
BEGIN
  DELETE FROM vorel.desafio_pendente d
   WHERE d.pid = pg_backend_pid() AND d.inicio_sessao = vorel.sessao_inicio() AND d.papel = p_papel
  RETURNING d.desafio, d.validade INTO v_desafio, v_validade;
  SELECT s.chave_armazenada INTO v_chave FROM vorel.senha_papel s WHERE s.papel = p_papel;
  IF v_desafio IS NULL OR v_validade < clock_timestamp() OR v_chave IS NULL
     OR prova IS NULL OR prova !~ '^[0-9a-f]{64}$' THEN
    RETURN false;
  END IF;
  IF vorel.digest(vorel.xor_bytes(decode(prova, 'hex'),
                                  vorel.hmac(convert_to(v_desafio, 'UTF8'), v_chave, 'sha256')),
                  'sha256') <> v_chave THEN
    RETURN false;
  END IF;
  IF NOT pg_has_role(session_user, p_papel, 'MEMBER') THEN
    RAISE EXCEPTION 'O usuário % não recebeu o papel %.', session_user, upper(p_papel)
      USING ERRCODE = '42501';
  END IF;
  PERFORM vorel.limpa_sessoes_encerradas();
  INSERT INTO vorel.sessao_papel (pid, inicio_sessao, papel, usuario)
  VALUES (pg_backend_pid(), vorel.sessao_inicio(), p_papel, session_user)
  ON CONFLICT DO NOTHING;
  -- The session's mark (see vorel.sessao_habilitada), made once per session; it stands for
  -- vorel_user, the one role the policies admit.
  IF p_papel = 'vorel_user' AND to_regclass('pg_temp.vorel_sessao_habilitada') IS NULL THEN
    CREATE TEMPORARY TABLE vorel_sessao_habilitada ();
  END IF;
  RETURN true;
END
$$;

-- Whether this session enabled vorel_user with its password: it holds the mark that
-- vorel.habilita_papel leaves, a temporary table owned by the owner of the suite's
-- objects. The mark dies with the session, no other session sees it, and the user can
-- neither drop it nor make one (vorel.protege_marca_sessao refuses the name to anyone
-- else). Testing it reads no table, so the policies may run it for every statement, also
-- for one run per row (the vehicle description of each of 40,000 listed measurements).
CREATE OR REPLACE FUNCTION vorel.sessao_habilitada() RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT pg_catalog.to_regclass('pg_temp.vorel_sessao_habilitada') IS NOT NULL
$$;

-- Refuses the mark's name to every maker but the enabling function, after any DDL
-- (a temporary table, view, type or index, made or renamed).
CREATE OR REPLACE FUNCTION vorel.protege_marca_sessao() RETURNS event_trigger
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
  marca regclass := to_regclass('pg_temp.vorel_sessao_habilitada');
BEGIN
  IF marca IS NOT NULL
     AND (SELECT c.relowner FROM pg_class c WHERE c.oid = marca)
         <> (SELECT c.relowner FROM pg_class c WHERE c.oid = CAST('vorel.sessao_papel' AS regclass)) THEN
    RAISE EXCEPTION 'O nome vorel_sessao_habilitada é reservado à habilitação do papel VOREL_USER.'
      USING ERRCODE = '42501';
  END IF;
END
$$;
DROP EVENT TRIGGER IF EXISTS protege_marca_sessao;
CREATE EVENT TRIGGER protege_marca_sessao ON ddl_command_end EXECUTE FUNCTION vorel.protege_marca_sessao();

-- The companies whose rows this session may see and write: none until it is enabled,
-- every company for a server superuser, else the user's permitted ones.
CREATE OR REPLACE FUNCTION vorel.empresas_permitidas() RETURNS integer[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT CASE WHEN NOT vorel.sessao_habilitada() THEN CAST('{}' AS integer[])
              WHEN vorel.usuario_administrador() THEN ARRAY(SELECT e.codigo_empresa FROM vorel_fis.empresa e)
              ELSE ARRAY(SELECT u.codigo_empresa FROM vorel.usuario_empresa u WHERE u.usuario = session_user)
         END
$$;
