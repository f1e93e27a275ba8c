-- On-line accounting, as far as the library meets it: a posting is entered pending ('P')
-- and posted by setting situacao = 'C'. The posting trigger refuses an inconsistent
-- posting with an error marked CTB_ONLINE; the client then calls grava_inconsistencia,
-- which records why the company's pending postings cannot be posted, shows them and
-- calls zera_inconsistencia. Recorded rows are private to the session that wrote them.

CREATE TABLE IF NOT EXISTS vorel_fis.plano_conta (
  codigo_empresa     integer     NOT NULL REFERENCES vorel_fis.empresa,
  conta              varchar(20) NOT NULL,
  descricao          varchar(60) NOT NULL,
  aceita_lancamento  char(1)     NOT NULL DEFAULT 'S',  -- 'N' for summary accounts
  PRIMARY KEY (codigo_empresa, conta)
);

CREATE SEQUENCE IF NOT EXISTS vorel_fis.sq_lancamento_contabil;

CREATE TABLE IF NOT EXISTS vorel_fis.lancamento_contabil (
  chave          bigint        PRIMARY KEY DEFAULT nextval('vorel_fis.sq_lancamento_contabil'),
  codigo_empresa integer       NOT NULL REFERENCES vorel_fis.empresa,
  data           date          NOT NULL,
  especie        varchar(40)   NOT NULL,
  documento      varchar(30)   NOT NULL,
  conta_debito   varchar(20),
  conta_credito  varchar(20),
  valor          numeric(15,2),
  situacao       char(1)       NOT NULL DEFAULT 'P' CHECK (situacao IN ('P', 'C'))
);
CALL pg_temp.amplia_para_bigint('vorel_fis.lancamento_contabil', 'chave');
CREATE INDEX IF NOT EXISTS lancamento_contabil_pendente
  ON vorel_fis.lancamento_contabil (codigo_empresa) WHERE situacao = 'P';

-- Why a posting cannot be posted; no rows when it can.
CREATE OR REPLACE FUNCTION vorel_fis.erros_lancamento(l vorel_fis.lancamento_contabil)
RETURNS SETOF text LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  lado  text;
  v_conta text;
  aceita char(1);
BEGIN
  IF l.valor IS NULL OR l.valor <= 0 THEN
    RETURN NEXT format('Valor do lançamento inválido (%s): deve ser maior que zero.', COALESCE(CAST(l.valor AS text), 'vazio'));
  END IF;
  FOREACH lado IN ARRAY ARRAY['débito', 'crédito'] LOOP
    v_conta := CASE lado WHEN 'débito' THEN l.conta_debito ELSE l.conta_credito END;
    IF v_conta IS NULL THEN
      RETURN NEXT format('Conta de %s não informada.', lado);
      CONTINUE;
    END IF;
    SELECT p.aceita_lancamento INTO aceita
      FROM vorel_fis.plano_conta p
     WHERE p.codigo_empresa = l.codigo_empresa AND p.conta = v_conta;
    IF NOT FOUND THEN
      RETURN NEXT format('Conta de %s %s não cadastrada no plano de contas da empresa %s.', lado, v_conta, l.codigo_empresa);
    ELSIF aceita <> 'S' THEN
      RETURN NEXT format('Conta de %s %s é sintética e não aceita lançamentos.', lado, v_conta);
    END IF;
  END LOOP;
  IF l.conta_debito = l.conta_credito THEN
    RETURN NEXT format('Contas de débito e crédito iguais (%s).', l.conta_debito);
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION vorel_fis.valida_contabilizacao() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  n integer;
BEGIN
  SELECT count(*) INTO n FROM vorel_fis.erros_lancamento(NEW);
  IF n > 0 THEN
    RAISE EXCEPTION 'CTB_ONLINE: O lançamento % (% %) não pode ser contabilizado: % inconsistência(s).',
                    NEW.chave, NEW.especie, NEW.documento, n;
  END IF;
  RETURN NEW;
END
$$;

CREATE OR REPLACE TRIGGER lancamento_contabil_contabiliza
  BEFORE INSERT OR UPDATE ON vorel_fis.lancamento_contabil
  FOR EACH ROW WHEN (NEW.situacao = 'C')
  EXECUTE FUNCTION vorel_fis.valida_contabilizacao();

CREATE TABLE IF NOT EXISTS vorel_fis.inconsistencia_contabilizacao_dados (
  pid            integer       NOT NULL DEFAULT pg_backend_pid(),
  inicio_sessao  timestamptz   NOT NULL DEFAULT vorel.sessao_inicio(),
  codigo_empresa integer,
  data           date,
  chave          bigint,
  especie        varchar(40),
  documento      varchar(30),
  descricao_erro varchar(4000)
);
CREATE INDEX IF NOT EXISTS inconsistencia_contabilizacao_dados_sessao
  ON vorel_fis.inconsistencia_contabilizacao_dados (pid, inicio_sessao);

-- A view keeps its columns' types: made again, in case the key was widened.
DROP VIEW IF EXISTS vorel_fis.inconsistencia_contabilizacao;
CALL pg_temp.amplia_para_bigint('vorel_fis.inconsistencia_contabilizacao_dados', 'chave');
CREATE VIEW vorel_fis.inconsistencia_contabilizacao WITH (security_barrier = true) AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM vorel_fis.inconsistencia_contabilizacao_dados
 WHERE pid = pg_backend_pid()
   AND inicio_sessao = vorel.sessao_inicio()
   AND (vorel.sessao_habilitada() OR vorel.usuario_administrador())
  WITH LOCAL CHECK OPTION;

-- Records the inconsistencies of the pending postings of the session's company
-- (of every company when the session has none).
CREATE OR REPLACE PROCEDURE vorel_fis.grava_inconsistencia()
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  empresa integer := vorel.get_empresa();
BEGIN
  DELETE FROM vorel_fis.inconsistencia_contabilizacao;
  INSERT INTO vorel_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT l.codigo_empresa, l.data, l.chave, l.especie, l.documento, e.erro
    FROM vorel_fis.lancamento_contabil l
   CROSS JOIN LATERAL vorel_fis.erros_lancamento(l) AS e(erro)
   WHERE l.situacao = 'P'
     AND (empresa IS NULL OR l.codigo_empresa = empresa)
   ORDER BY l.data, l.chave;
END
$$;

CREATE OR REPLACE PROCEDURE vorel_fis.zera_inconsistencia()
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  DELETE FROM vorel_fis.inconsistencia_contabilizacao;
END
$$;
