-- Wording of the errors a user meets. The client hands over "<SQLSTATE>: <message>",
-- optionally followed by a line "DETAIL:  <detail>"; a lost connection comes as "08006: ...".
-- Anything not worded here, and every on-line accounting error (CTB_ONLINE), comes back as is.
-- Names are taken from the quoted identifiers and the "(cols)=(values)" part, which keep
-- their shape in every message language of the server.
-- A check constraint is worded by its comment (COMMENT ON CONSTRAINT), when it has one.
CREATE OR REPLACE FUNCTION vorel.mensagem_erro(texto text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  m        text[];
  estado   text;
  primaria text;
  detalhe  text;
  nomes    text[];
  tabela   text;
  chave    text[];
BEGIN
  IF texto IS NULL OR strpos(texto, 'CTB_ONLINE') > 0 THEN
    RETURN texto;
  END IF;
  m := regexp_match(texto, '^\s*([0-9A-Z]{5}): ([^\r\n]*)');
  IF m IS NULL THEN
    RETURN texto;
  END IF;
  estado   := m[1];
  primaria := m[2];
  detalhe  := (regexp_match(texto, '(?:^|\n)DETAIL:\s*([^\r\n]*)'))[1];
  SELECT array_agg(r[1]) INTO nomes FROM regexp_matches(primaria, '"([^"]*)"', 'g') AS t(r);
  chave    := regexp_match(COALESCE(detalhe, ''), '^[^(]*\((.*?)\)=\((.*)\)[^)]*$');
  tabela   := (regexp_match(COALESCE(detalhe, ''), '"([^"]*)"'))[1];

  IF estado LIKE '08%' THEN
    RETURN 'A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.';
  ELSIF estado = '23505' THEN
    IF chave IS NOT NULL THEN
      RETURN format('Registro duplicado: já existe um registro com %s = %s.', upper(chave[1]), chave[2]);
    END IF;
    RETURN 'Registro duplicado: já existe um registro com esta chave.';
  ELSIF estado = '23503' THEN
    -- Deleting a parent names two tables in the message, inserting a child only one.
    IF COALESCE(array_length(nomes, 1), 0) >= 3 THEN
      RETURN format('O registro não pode ser excluído ou alterado: existem registros de %s que dependem dele.',
                    upper(COALESCE(tabela, nomes[3])));
    END IF;
    IF chave IS NOT NULL THEN
      RETURN format('O valor informado em %s (%s) não está cadastrado em %s.',
                    upper(chave[1]), chave[2], upper(COALESCE(tabela, '?')));
    END IF;
    -- The server leaves the key out when row-level security guards the tables: the
    -- constraint still names the column and the table it refers to.
    RETURN COALESCE((SELECT format('O valor informado em %s não está cadastrado em %s.', upper(a.attname), upper(r.relname))
                       FROM pg_catalog.pg_constraint c JOIN pg_catalog.pg_class t ON t.oid = c.conrelid
                            JOIN pg_catalog.pg_class r ON r.oid = c.confrelid
                            JOIN pg_catalog.pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
                      WHERE c.contype = 'f' AND c.conname = nomes[2] AND t.relname = nomes[1]
                      LIMIT 1),
                    'O registro informado não está cadastrado.');
  ELSIF estado = '23502' THEN
    IF nomes IS NOT NULL THEN
      RETURN format('O campo %s é de preenchimento obrigatório.', upper(nomes[1]));
    END IF;
    RETURN 'Um campo de preenchimento obrigatório não foi informado.';
  ELSIF estado = '23514' AND array_length(nomes, 1) >= 2 THEN
    RETURN COALESCE((SELECT obj_description(c.oid, 'pg_constraint')
                       FROM pg_catalog.pg_constraint c JOIN pg_catalog.pg_class t ON t.oid = c.conrelid
                      WHERE c.conname = nomes[2] AND t.relname = nomes[1]
                      LIMIT 1), texto);
  ELSIF estado = '42501' THEN
    -- The server's own refusals; the suite's policies raise theirs already worded.
    IF primaria LIKE 'new row violates row-level security policy%' THEN
      RETURN 'O registro não pode ser gravado: o usuário não tem permissão para trabalhar com a empresa informada.';
    ELSIF primaria LIKE 'permission denied%' THEN
      RETURN 'O usuário não tem permissão para esta operação no banco de dados.';
    END IF;
    RETURN primaria;
  ELSIF estado = '22001' THEN
    m := regexp_match(primaria, '\((\d+)\)');
    IF m IS NOT NULL THEN
      RETURN format('O valor informado é maior que o tamanho permitido para o campo (máximo de %s caracteres).', m[1]);
    END IF;
    RETURN 'O valor informado é maior que o tamanho permitido para o campo.';
  END IF;
  RETURN texto;
END
$$;
