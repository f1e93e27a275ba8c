-- The text a certificate carries in its QR code, signed by the database:
--
--   VOREL1 k=<key id> id=<measurement> placa=<plate> data=<yyyy-mm-dd> temp=<vehicle
--   temperature> res=<A or R for the chilled, frozen domestic and frozen export ranges>
--   em=<time of printing, UTC> sig=<HMAC-SHA-256 of everything before " sig=", base64url>
--
-- The key is made at install, kept by every upgrade and read by no suite user: only the
-- SECURITY DEFINER functions below use it. Its id names the database that signed, so a
-- text of another database is told apart from a forged one. The text is one fixed form
-- that no session setting changes: the temperature with a dot (vorel.numero_fixo), dates
-- and times in ISO 8601, UTC. Texts signed by earlier versions wrote the temperature
-- with the session's decimal separator; they are checked as they were signed (the
-- signature covers the text as printed) and read with either separator.

CREATE TABLE IF NOT EXISTS vorel.chave_certificado (
  id_chave  varchar(12) PRIMARY KEY,
  chave     bytea       NOT NULL,
  criada_em timestamptz NOT NULL DEFAULT now()
);
REVOKE ALL ON vorel.chave_certificado FROM PUBLIC;
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM vorel.chave_certificado) THEN
    INSERT INTO vorel.chave_certificado (id_chave, chave)
    VALUES (encode(vorel.gen_random_bytes(6), 'hex'), vorel.gen_random_bytes(32));
  END IF;
END
$$;

-- What a certificate vouches for, as the measurement stands: the vehicle's plate (blanks
-- made single), the date, the vehicle temperature and the result of each range (A for
-- approved, R for failed, as the certificate's STATUS_* columns).
DROP FUNCTION IF EXISTS vorel_fro.valores_certificado(integer);
CREATE OR REPLACE FUNCTION vorel_fro.valores_certificado(p_id bigint)
RETURNS TABLE (placa text, data_conferencia date, temperatura_veiculo numeric, resultados text)
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT regexp_replace(btrim(e.numero_placa), '\s+', ' ', 'g'), c.data_conferencia, c.temperatura_veiculo,
         concat(CASE WHEN c.temperatura_veiculo BETWEEN SYMMETRIC p.temperatura_resfriado_ini
                                                     AND p.temperatura_resfriado_fim THEN 'A' ELSE 'R' END,
                CASE WHEN c.temperatura_veiculo BETWEEN SYMMETRIC p.temperatura_congelado_mi_ini
                                                     AND p.temperatura_congelado_mi_fim THEN 'A' ELSE 'R' END,
                CASE WHEN c.temperatura_veiculo BETWEEN SYMMETRIC p.temperatura_congelado_me_ini
                                                     AND p.temperatura_congelado_me_fim THEN 'A' ELSE 'R' END)
    FROM vorel_fro.equipamento_ctl_temperatura c
    JOIN vorel_fro.equipamento e ON e.codigo_equipamento = c.codigo_equipamento
    JOIN vorel_ven.parametros p ON p.codigo_empresa = c.codigo_empresa
   WHERE c.id_equipamento_ctl_temperatura = p_id
$$;

-- Earlier builds wrote the temperature with their own copy of vorel.numero_texto.
DROP FUNCTION IF EXISTS vorel_fro.temperatura_certificado(numeric);

CREATE OR REPLACE FUNCTION vorel.assinatura_certificado(texto text, chave bytea) RETURNS text
LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog, pg_temp AS $$
  SELECT rtrim(translate(encode(vorel.hmac(convert_to(texto, 'UTF8'), chave, 'sha256'), 'base64'), '+/', '-_'), '=')
$$;

-- The signed text of a measurement the session may see, at the server's time.
DROP FUNCTION IF EXISTS vorel.assina_certificado(integer);
CREATE OR REPLACE FUNCTION vorel.assina_certificado(p_id bigint) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v     record;
  k     vorel.chave_certificado;
  texto text;
BEGIN
  -- Runs past the policies: the caller must see the measurement itself.
  IF NOT EXISTS (SELECT 1 FROM vorel_fro.equipamento_ctl_temperatura c
                  WHERE c.id_equipamento_ctl_temperatura = p_id
                    AND (vorel.usuario_administrador()
                         OR array_position(vorel.empresas_permitidas(), c.codigo_empresa) IS NOT NULL)) THEN
    RAISE EXCEPTION 'A aferição % não existe entre as das empresas que o usuário % pode usar.', p_id, session_user
      USING ERRCODE = '42501';
  END IF;
  SELECT * INTO v FROM vorel_fro.valores_certificado(p_id);
  IF NOT FOUND THEN
    RAISE EXCEPTION 'A aferição % não tem veículo ou parâmetros da empresa: não há certificado a assinar.', p_id
      USING ERRCODE = 'P0002';
  END IF;
  SELECT * INTO k FROM vorel.chave_certificado ORDER BY criada_em DESC, id_chave LIMIT 1;
  texto := concat('VOREL1 k=', k.id_chave, ' id=', p_id, ' placa=', v.placa,
                  ' data=', to_char(v.data_conferencia, 'YYYY-MM-DD'),
                  ' temp=', vorel.numero_fixo(v.temperatura_veiculo),
                  ' res=', v.resultados,
                  ' em=', to_char(clock_timestamp() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"'));
  RETURN texto || ' sig=' || vorel.assinatura_certificado(texto, k.chave);
END
$$;

-- The parts of a certificate's text; no row when it is not one. Blank runs (a text
-- copied from paper breaks lines) count as one blank.
DROP FUNCTION IF EXISTS vorel_fro.le_certificado(text);
CREATE OR REPLACE FUNCTION vorel_fro.le_certificado(p_texto text)
RETURNS TABLE (assinado text, id_chave text, id bigint, placa text, data_conferencia text, temperatura text,
               resultados text, emissao text, assinatura text)
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT m[1], m[2], CAST(m[3] AS bigint), m[4], m[5], m[6], m[7], m[8], m[9]
    FROM (SELECT regexp_match(btrim(regexp_replace(p_texto, '\s+', ' ', 'g')),
                              '^(VOREL1 k=([0-9a-f]{12}) id=([0-9]{1,18}) placa=(.*) data=([0-9]{4}-[0-9]{2}-[0-9]{2})?'
                              ' temp=(-?[0-9]+(?:[.,][0-9]+)?)? res=([AR]{3})'
                              ' em=([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z)) sig=([A-Za-z0-9_-]{43})$') AS m) q
   WHERE q.m IS NOT NULL
$$;

-- Whether a text was signed by this database: VALIDA; OUTRA_BASE (a key this database
-- does not hold: another database signed it); FALSIFICADA (this database's key, but the
-- signature does not match the text: altered or made up); ILEGIVEL (not a certificate's
-- text). Also gives the key id the text names and the one this database signs with.
CREATE OR REPLACE FUNCTION vorel.confere_assinatura_certificado(p_texto text, OUT situacao text,
                                                                OUT chave_do_texto text, OUT chave_desta_base text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  l     record;
  chave bytea;
BEGIN
  SELECT c.id_chave INTO chave_desta_base FROM vorel.chave_certificado c ORDER BY c.criada_em DESC, c.id_chave LIMIT 1;
  SELECT * INTO l FROM vorel_fro.le_certificado(p_texto);
  IF NOT FOUND THEN
    situacao := 'ILEGIVEL';
    RETURN;
  END IF;
  chave_do_texto := l.id_chave;
  SELECT c.chave INTO chave FROM vorel.chave_certificado c WHERE c.id_chave = l.id_chave;
  IF chave IS NULL THEN
    situacao := 'OUTRA_BASE';
  ELSIF vorel.assinatura_certificado(l.assinado, chave) = l.assinatura THEN
    situacao := 'VALIDA';
  ELSE
    situacao := 'FALSIFICADA';
  END IF;
END
$$;

-- A certificate's values against the measurement as the session sees it now (run it for
-- a text whose signature holds): situacao INALTERADA, ALTERADA, EXCLUIDA (its history ends
-- in a deletion) or NAO_ENCONTRADA (no such measurement among the companies the session
-- may use), with the time of printing as the text gives it and how many changes the
-- history recorded after it; one row per
-- field that differs (placa, data, temperatura, resultados: the printed and the current
-- value), else one row without a field. No row for a text that is no certificate's.
DROP FUNCTION IF EXISTS vorel_fro.confere_certificado(text);
CREATE OR REPLACE FUNCTION vorel_fro.confere_certificado(p_texto text)
RETURNS TABLE (id bigint, emissao text, situacao text, alteracoes_depois bigint,
               campo text, impresso text, atual text)
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  l record;
  v record;
  d record;
BEGIN
  SELECT * INTO l FROM vorel_fro.le_certificado(p_texto);
  IF NOT FOUND THEN
    RETURN;
  END IF;
  id := l.id;
  emissao := l.emissao;
  SELECT count(*) INTO alteracoes_depois
    FROM vorel_fro.historico_afericao h
   WHERE h.id_equipamento_ctl_temperatura = l.id AND h.data_hora > CAST(l.emissao AS timestamptz);
  SELECT * INTO v FROM vorel_fro.valores_certificado(l.id);
  IF NOT FOUND THEN
    situacao := CASE WHEN EXISTS (SELECT 1 FROM vorel_fro.historico_afericao h
                                   WHERE h.id_equipamento_ctl_temperatura = l.id AND h.operacao = 'EXCLUSAO')
                     THEN 'EXCLUIDA' ELSE 'NAO_ENCONTRADA' END;
    RETURN NEXT;
    RETURN;
  END IF;
  situacao := 'ALTERADA';
  FOR d IN
    SELECT x.campo, x.impresso, x.atual
      FROM (VALUES
              ('placa', l.placa, v.placa, v.placa IS DISTINCT FROM l.placa),
              ('data', l.data_conferencia, to_char(v.data_conferencia, 'YYYY-MM-DD'),
               v.data_conferencia IS DISTINCT FROM CAST(NULLIF(l.data_conferencia, '') AS date)),
              ('temperatura', l.temperatura, vorel.numero_fixo(v.temperatura_veiculo),
               v.temperatura_veiculo IS DISTINCT FROM CAST(NULLIF(replace(l.temperatura, ',', '.'), '') AS numeric)),
              ('resultados', l.resultados, v.resultados, v.resultados IS DISTINCT FROM l.resultados))
           AS x(campo, impresso, atual, difere)
     WHERE x.difere
  LOOP
    campo := d.campo;
    impresso := d.impresso;
    atual := d.atual;
    RETURN NEXT;
  END LOOP;
  IF NOT FOUND THEN
    situacao := 'INALTERADA';
    campo := NULL;
    RETURN NEXT;
  END IF;
END
$$;
