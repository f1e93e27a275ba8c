-- The owner of everything the suite made, made last so that nothing escapes it: the role
-- vorel_owner (no login, no superuser; 90_direitos_banco.sql gives it what its definer
-- functions need). The pgcrypto functions stay the extension's.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT CASE c.relkind WHEN 'S' THEN 'SEQUENCE' WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW'
                          ELSE 'TABLE' END AS tipo,
           CAST(CAST(c.oid AS regclass) AS text) AS nome
      FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
     WHERE n.nspname IN ('vorel', 'vorel_fro', 'vorel_fis', 'vorel_ven', 'vorel_rh')
       AND c.relkind IN ('r', 'p', 'v', 'm', 'S')
       AND c.relowner <> CAST(to_regrole('vorel_owner') AS oid)
       AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d
                        WHERE d.classid = CAST('pg_catalog.pg_class' AS regclass) AND d.objid = c.oid
                          AND d.deptype IN ('e', 'a', 'i'))
    UNION ALL
    SELECT 'ROUTINE', CAST(CAST(p.oid AS regprocedure) AS text)
      FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
     WHERE n.nspname IN ('vorel', 'vorel_fro', 'vorel_fis', 'vorel_ven', 'vorel_rh')
       AND p.proowner <> CAST(to_regrole('vorel_owner') AS oid)
       AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d
                        WHERE d.classid = CAST('pg_catalog.pg_proc' AS regclass) AND d.objid = p.oid AND d.deptype = 'e')
    UNION ALL
    SELECT 'SCHEMA', quote_ident(n.nspname)
      FROM pg_catalog.pg_namespace n
     WHERE n.nspname IN ('vorel', 'vorel_fro', 'vorel_fis', 'vorel_ven', 'vorel_rh')
       AND n.nspowner <> CAST(to_regrole('vorel_owner') AS oid)
  LOOP
    EXECUTE format('ALTER %s %s OWNER TO vorel_owner', r.tipo, r.nome);
  END LOOP;
END
$$;
