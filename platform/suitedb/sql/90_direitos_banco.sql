-- What the application role may do. Login users hold nothing beyond the session
-- objects until the library has enabled vorel_user (NOINHERIT members).

GRANT USAGE ON SCHEMA vorel, vorel_fro, vorel_fis, vorel_ven, vorel_rh TO vorel_user;
GRANT SELECT ON ALL TABLES IN SCHEMA vorel_fro, vorel_fis, vorel_ven, vorel_rh TO vorel_user;
GRANT INSERT, UPDATE, DELETE ON vorel_fro.equipamento_ctl_temperatura TO vorel_user;
GRANT USAGE, SELECT ON SEQUENCE vorel_fro.sq_equipamento_ctl_temperatura TO vorel_user;
GRANT INSERT, UPDATE ON vorel_fis.lancamento_contabil TO vorel_user;
GRANT USAGE, SELECT ON SEQUENCE vorel_fis.sq_lancamento_contabil TO vorel_user;
GRANT SELECT ON vorel.direito_usuario, vorel.usuario_empresa TO vorel_user;

-- Session-private objects are safe for everybody: the host writes its parameter rows
-- and the library checks the role password before any role is set.
REVOKE ALL ON vorel.vorel_session_dados, vorel_fis.inconsistencia_contabilizacao_dados FROM PUBLIC, vorel_user;
REVOKE ALL ON vorel.senha_papel FROM PUBLIC, vorel_user;
GRANT USAGE ON SCHEMA vorel TO PUBLIC;
GRANT SELECT, INSERT, UPDATE, DELETE ON vorel.vorel_session TO PUBLIC;
GRANT SELECT, INSERT, DELETE ON vorel_fis.inconsistencia_contabilizacao TO vorel_user;

REVOKE EXECUTE ON FUNCTION vorel.limpa_sessoes_encerradas() FROM PUBLIC;
