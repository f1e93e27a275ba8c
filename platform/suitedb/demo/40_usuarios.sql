-- Demo database users (no password: they log in where the server trusts local
-- connections; an administrator gives them passwords on a shared server).
-- Members of vorel_login, whose rights (connect, enable the role) they inherit.
DO $$
DECLARE
  u text;
BEGIN
  FOREACH u IN ARRAY ARRAY['vorel_admin', 'vorel_operador', 'vorel_consulta'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u) THEN
      EXECUTE format('CREATE ROLE %I LOGIN', u);
    END IF;
    EXECUTE format('ALTER ROLE %I INHERIT', u);
    EXECUTE format('GRANT vorel_login TO %I', u);
  END LOOP;
END
$$;

INSERT INTO vorel.direito_usuario (usuario, insere, altera, exclui) VALUES
  ('vorel_admin',    true,  true,  true),
  ('vorel_operador', true,  true,  false),
  ('vorel_consulta', false, false, false)
ON CONFLICT (usuario) DO NOTHING;

-- vorel_consulta may not see company 4.
INSERT INTO vorel.usuario_empresa (usuario, codigo_empresa)
SELECT u, e FROM unnest(ARRAY['vorel_admin', 'vorel_operador']) u, unnest(ARRAY[1, 2, 3, 4, 9]) e
UNION ALL
SELECT 'vorel_consulta', e FROM unnest(ARRAY[1, 2, 3]) e
ON CONFLICT DO NOTHING;
