-- Rights per database user, company permissions and the password of the role vorel_user.
-- Everything is decided by session_user: an enabled session works as vorel_user, which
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
LANGUAGE sql STABLE
RETURN COALESCE((SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = session_user), false);

-- 1 = the session user lacks the right.
CREATE OR REPLACE FUNCTION vorel.get_no_insert() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
RETURN CASE WHEN vorel.usuario_administrador()
              OR COALESCE((SELECT d.insere FROM vorel.direito_usuario d WHERE d.usuario = session_user), false)
            THEN 0 ELSE 1 END;

CREATE OR REPLACE FUNCTION vorel.get_no_update() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
RETURN CASE WHEN vorel.usuario_administrador()
              OR COALESCE((SELECT d.altera FROM vorel.direito_usuario d WHERE d.usuario = session_user), false)
            THEN 0 ELSE 1 END;

CREATE OR REPLACE FUNCTION vorel.get_no_delete() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
RETURN CASE WHEN vorel.usuario_administrador()
              OR COALESCE((SELECT d.exclui FROM vorel.direito_usuario d WHERE d.usuario = session_user), false)
            THEN 0 ELSE 1 END;

-- 1 = the session user may work with the company.
CREATE OR REPLACE FUNCTION vorel.permissao_empresa(codigo numeric) RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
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

-- What the server keeps of each password-protected role's password: a salt, an iteration
-- count and the stored key SHA-256(PBKDF2-HMAC-SHA-256(password, salt, iterations)).
-- Neither the password nor the client key (the PBKDF2 result) is stored, so this table
-- alone enables nothing, and a guess at the password costs the iterations.
CREATE TABLE IF NOT EXISTS vorel.senha_papel (
  papel            name    PRIMARY KEY,
  sal              text    NOT NULL,  -- hex
  iteracoes        integer NOT NULL CHECK (iteracoes >= 4096),
  chave_armazenada bytea   NOT NULL
);
-- Keys of earlier versions could not serve the client of this one: install writes the
-- stretched key from the settings' password right after these files.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'vorel' AND table_name = 'senha_papel' AND column_name = 'hash') THEN
    DELETE FROM vorel.senha_papel;
    ALTER TABLE vorel.senha_papel DROP COLUMN hash,
      ADD COLUMN sal text NOT NULL, ADD COLUMN chave_armazenada bytea NOT NULL;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM information_schema.columns
                  WHERE table_schema = 'vorel' AND table_name = 'senha_papel' AND column_name = 'iteracoes') THEN
    DELETE FROM vorel.senha_papel;
    ALTER TABLE vorel.senha_papel ADD COLUMN iteracoes integer NOT NULL CHECK (iteracoes >= 4096);
  END IF;
END
$$;
-- It took the password itself as a statement parameter, which reaches the server's log.
DROP FUNCTION IF EXISTS vorel.habilita_vorel_user(text);

-- Byte-wise exclusive or of two values of the same length.
CREATE OR REPLACE FUNCTION vorel.xor_bytes(a bytea, b bytea) RETURNS bytea
LANGUAGE sql IMMUTABLE STRICT
RETURN (SELECT pg_catalog.decode(pg_catalog.string_agg(pg_catalog.lpad(pg_catalog.to_hex(pg_catalog.get_byte(a, i)
                                                                                         # pg_catalog.get_byte(b, i)), 2, '0'),
                                                       '' ORDER BY i), 'hex')
          FROM pg_catalog.generate_series(0, pg_catalog.length(a) - 1) AS i);

-- PostgreSQL has no password-protected roles. Enabling one is a challenge and response,
-- shaped like SCRAM: the client asks for a challenge (the role's salt and iteration count
-- and a one-time nonce of this session), and answers habilita_papel with
--   proof = client key XOR HMAC-SHA-256(stored key, nonce)
-- where client key = PBKDF2-HMAC-SHA-256(password, salt, iterations) and stored key =
-- SHA-256(client key); the server checks SHA-256(proof XOR HMAC-SHA-256(stored key,
-- nonce)) = stored key. Neither the password nor anything that replays outside this
-- session ever travels, so no log, pg_stat_activity row or error text can hold it.
-- Its output columns changed: the old function must not stay beside the new one.
DROP FUNCTION IF EXISTS vorel.desafio_papel(name);
CREATE FUNCTION vorel.desafio_papel(p_papel name, OUT sal text, OUT iteracoes integer, OUT desafio text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  SELECT s.sal, s.iteracoes INTO sal, iteracoes FROM vorel.senha_papel s WHERE s.papel = p_papel;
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

-- The roles an enabled session holds are granted to its login inside the enabling
-- transaction and taken back when it commits, so no other session ever sees the grant:
-- a login's other sessions, which have not enabled, hold no right on any table and can
-- neither read, write, lock nor take an id. Each grant leaves a row here whose deferred
-- trigger takes it back at commit (also when the client never calls habilita_papel and
-- grants itself by confere_prova_papel alone); the rows do not outlive the transaction.
CREATE TABLE IF NOT EXISTS vorel.concessao_papel (
  usuario name NOT NULL,
  papel   name NOT NULL
);

CREATE OR REPLACE FUNCTION vorel.revoga_concessao_papel() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r ON r.oid = m.member
              WHERE m.roleid = to_regrole(NEW.papel) AND r.rolname = NEW.usuario) THEN
    EXECUTE format('REVOKE %I FROM %I', NEW.papel, NEW.usuario);
  END IF;
  DELETE FROM vorel.concessao_papel c WHERE c.usuario = NEW.usuario AND c.papel = NEW.papel;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS revoga_na_confirmacao ON vorel.concessao_papel;
CREATE CONSTRAINT TRIGGER revoga_na_confirmacao AFTER INSERT ON vorel.concessao_papel
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION vorel.revoga_concessao_papel();

-- Checks the proof against this session's pending challenge (used up either way) and,
-- when it holds, records the session (vorel.sessao_papel) and grants the session's login,
-- until this transaction commits, the role the session is to work as:
-- vorel_user_exclusao for a user with the delete right, else vorel_user. Returns that
-- role, or null for a wrong proof or no pending challenge (not raised as an error, which
-- would undo the used-up challenge).
CREATE OR REPLACE FUNCTION vorel.confere_prova_papel(p_papel name, prova text) RETURNS name
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_desafio  text;
  v_validade timestamptz;
  v_chave    bytea;
  v_papel    name;
BEGIN
  DELETE FROM vorel.desafio_pendente d
   WHERE d.pid = pg_backend_pid() AND d.inicio_sessao = vorel.sessao_inicio() AND d.papel = p_papel
  RETURNING d.desafio, d.validade INTO v_desafio, v_validade;
  SELECT s.chave_armazenada INTO v_chave FROM vorel.senha_papel s WHERE s.papel = p_papel;
  IF v_desafio IS NULL OR v_validade < clock_timestamp() OR v_chave IS NULL
     OR prova IS NULL OR prova !~ '^[0-9a-f]{64}$' THEN
    RETURN NULL;
  END IF;
  IF vorel.digest(vorel.xor_bytes(decode(prova, 'hex'),
                                  vorel.hmac(convert_to(v_desafio, 'UTF8'), v_chave, 'sha256')),
                  'sha256') <> v_chave THEN
    RETURN NULL;
  END IF;
  IF p_papel <> 'vorel_user' OR NOT pg_has_role(session_user, 'vorel_login', 'MEMBER') THEN
    RAISE EXCEPTION 'O usuário % não recebeu o papel %.', session_user, upper(p_papel)
      USING ERRCODE = '42501';
  END IF;
  PERFORM vorel.limpa_sessoes_encerradas();
  INSERT INTO vorel.sessao_papel (pid, inicio_sessao, papel, usuario)
  VALUES (pg_backend_pid(), vorel.sessao_inicio(), p_papel, session_user)
  ON CONFLICT DO NOTHING;

  v_papel := CASE WHEN vorel.get_no_delete() = 0 THEN 'vorel_user_exclusao' ELSE 'vorel_user' END;
  -- A membership granted by hand (which install takes back) is left to whoever gave it;
  -- such a login is no enabled session (vorel.sessao_habilitada).
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r ON r.oid = m.member
                  WHERE m.roleid = to_regrole(v_papel) AND r.rolname = session_user) THEN
    EXECUTE format('GRANT %I TO %I', v_papel, session_user);
    INSERT INTO vorel.concessao_papel (usuario, papel) VALUES (session_user, v_papel);
  END IF;
  RETURN v_papel;
END
$$;

-- True when the proof answers this session's pending challenge: the session then works
-- as vorel_user (vorel_user_exclusao with the delete right) until it ends or resets its
-- role; no SET ROLE may follow, the grant that allowed it is gone once this commits.
-- False for a wrong proof or no pending challenge.
CREATE OR REPLACE FUNCTION vorel.habilita_papel(p_papel name, prova text) RETURNS boolean
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_papel name := vorel.confere_prova_papel(p_papel, prova);
BEGIN
  IF v_papel IS NULL THEN
    RETURN false;
  END IF;
  PERFORM set_config('role', v_papel, false);
  RETURN true;
END
$$;

-- Whether this session enabled vorel_user with its password: it works as vorel_user (or
-- vorel_user_exclusao) while its login is no member of that role. SET ROLE needs the
-- membership, and the only membership a login ever has is the one vorel.confere_prova_papel
-- grants for the enabling's transaction: a session that works as the role after that
-- transaction committed went through the enabling. A login made a member by hand is not
-- enabled (and install takes the grant back). The role a session works as is no name
-- anyone can create, rename or shadow, and inside a definer function it is still the
-- session's (the setting, not current_user). Nothing is read from a table: the policies run
-- this for every statement, and once per row where a function reads a table per row (the
-- vehicle description of a look-up).
-- A hot standby cannot grant (no writes there): an enabling it accepts, a short-lived token
-- the primary signed for this backend, is a second branch here.
CREATE OR REPLACE FUNCTION vorel.sessao_habilitada() RETURNS boolean
LANGUAGE sql STABLE
RETURN CASE WHEN pg_catalog.current_setting('role') IN ('vorel_user', 'vorel_user_exclusao')
            THEN NOT pg_catalog.pg_has_role(session_user, pg_catalog.current_setting('role'), 'MEMBER')
            ELSE false END;

-- Earlier versions marked an enabled session with a temporary table, whose name an event
-- trigger refused to others; that trigger ran for every DDL of every user, superusers
-- included.
DROP EVENT TRIGGER IF EXISTS protege_marca_sessao;
DROP FUNCTION IF EXISTS vorel.protege_marca_sessao();

-- The companies whose rows this session may see and write: none until it is enabled,
-- every company for a server superuser, else the user's permitted ones.
CREATE OR REPLACE FUNCTION vorel.empresas_permitidas() RETURNS integer[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
RETURN CASE WHEN NOT vorel.sessao_habilitada() THEN CAST('{}' AS integer[])
            WHEN vorel.usuario_administrador() THEN ARRAY(SELECT e.codigo_empresa FROM vorel_fis.empresa e)
            ELSE ARRAY(SELECT u.codigo_empresa FROM vorel.usuario_empresa u WHERE u.usuario = session_user)
       END;
