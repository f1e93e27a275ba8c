#!/bin/bash
# Server-side objects of the suite database, checked on a clone of the test template:
# session-private rows, rights per database user, error wording and the accounting
# inconsistencies. What the policies enforce is checked by suitedb_access.
set -uo pipefail

: "${VOREL_TEST_PGHOST:?set VOREL_TEST_PGHOST to the socket folder of the test instance}"
db=suitedb_test_$$
export PGDB=$db VOREL_TEST_PGHOST
admin="host=$VOREL_TEST_PGHOST dbname=postgres user=postgres"
passed=0 failed=0

conn() { echo "host=$VOREL_TEST_PGHOST dbname=$db user=$1"; }
# Runs SQL from stdin as a user; prints tuples only, errors included.
sql_as() { psql -X -q -At -v ON_ERROR_STOP=0 "$(conn "$1")" 2>&1; }

check() {  # name expected actual
  if [ "$2" == "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
  fi
}

psql -X -q -v ON_ERROR_STOP=1 "$admin" -c "CREATE DATABASE $db TEMPLATE vorel_template" || exit 1
trap 'psql -X -q "$admin" -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"' EXIT

# --- The server's own functions cannot be turned by a session's temporary objects -------
# A SECURITY DEFINER or event-trigger function must search pg_catalog first and the
# temporary schema last, and belong to no superuser; every other function of the suite
# has a body parsed at creation or the same path, but the two plain-SQL functions of a
# table's row that statements inline (each of their names carries its schema).
read -r -d '' sql <<'EOF_SQL' || true
SELECT COALESCE(string_agg(CAST(CAST(p.oid AS regprocedure) AS text), ' ' ORDER BY 1), 'none')
  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_roles o ON o.oid = p.proowner
 WHERE n.nspname NOT IN ('pg_catalog', 'information_schema')
   AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = CAST('pg_proc' AS regclass) AND d.objid = p.oid AND d.deptype = 'e')
   AND (p.prosecdef OR p.prorettype = CAST('event_trigger' AS regtype)
        OR p.oid IN (SELECT e.evtfoid FROM pg_event_trigger e))
   AND (p.proconfig IS DISTINCT FROM ARRAY['search_path=pg_catalog, pg_temp'] OR o.rolsuper);
SELECT COALESCE(string_agg(CAST(CAST(p.oid AS regprocedure) AS text), ' ' ORDER BY 1), 'none')
  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
 WHERE n.nspname IN ('vorel', 'vorel_fro', 'vorel_fis', 'vorel_ven', 'vorel_rh')
   AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = CAST('pg_proc' AS regclass) AND d.objid = p.oid AND d.deptype = 'e')
   AND p.prosqlbody IS NULL AND p.proconfig IS DISTINCT FROM ARRAY['search_path=pg_catalog, pg_temp'];
SELECT string_agg(DISTINCT o.rolname || ':' || o.rolsuper || ':' || o.rolcanlogin, ' ')
  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_roles o ON o.oid = p.proowner
 WHERE n.nspname IN ('vorel', 'vorel_fro', 'vorel_fis', 'vorel_ven', 'vorel_rh')
   AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = CAST('pg_proc' AS regclass) AND d.objid = p.oid AND d.deptype = 'e');
EOF_SQL
mapfile -t funcoes < <(psql -X -q -At "$(conn postgres)" <<<"$sql" 2>&1)
check "every definer and event-trigger function pins its path and belongs to no superuser" "none" "${funcoes[0]}"
check "the others are parsed at creation or pin it too, but the two inlined row functions" \
  "vorel_fro.descricao_equipamento(vorel_fro.equipamento) vorel_fro.hash_historico(vorel_fro.historico_afericao)" "${funcoes[1]}"
check "their owner, no superuser and no login" "vorel_owner:false:false" "${funcoes[2]}"

# --- Session rows: seen only by the session that wrote them ---------------------------
# A login writes and reads its own before enabling the role; deleting them is the
# enabled library's (a login holds no right that would let it lock the table).
read -r -d '' sql <<'EOF_SQL' || true
INSERT INTO vorel.vorel_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 2), ('*BDE*SERVER NAME', 'x', 1), ('outro', 'y', 3);
SELECT string_agg(name, ',' ORDER BY n_value) FROM vorel.vorel_session WHERE name LIKE '*BDE*%';
\! psql -X -At "host=$VOREL_TEST_PGHOST dbname=$PGDB user=vorel_operador" -c "SELECT 'other:' || count(*) FROM vorel.vorel_session" -c "DELETE FROM vorel.vorel_session"
SELECT 'still:' || count(*) FROM vorel.vorel_session;
DELETE FROM vorel.vorel_session WHERE name LIKE '*BDE*%';
SELECT count(*) FROM vorel.vorel_session_dados;
EOF_SQL
out=$(sql_as vorel_operador <<<"$sql" 2>&1)
check "own rows in order" "*BDE*SERVER NAME,*BDE*LANGUAGE" "$(sed -n 1p <<<"$out")"
check "second connection sees none" "other:0" "$(sed -n 2p <<<"$out")"
check "rows survive another session's delete" "still:3" "$(grep '^still' <<<"$out")"
check "a login that has not enabled the role deletes nothing (neither session)" 2 "$(grep -c 'permission denied for view vorel_session' <<<"$out")"
check "base table closed to users" 1 "$(grep -c 'permission denied for table vorel_session_dados' <<<"$out")"

read -r -d '' sql <<'EOF_SQL' || true
INSERT INTO vorel.vorel_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 2), ('outro', 'y', 3);
DELETE FROM vorel.vorel_session WHERE name LIKE '*BDE*%';
SELECT 'left:' || string_agg(name, ',') FROM vorel.vorel_session;
EOF_SQL
check "delete by name prefix keeps other rows" "left:outro" "$(sql_as postgres <<<"$sql" | grep '^left')"

# --- Current company: per session, unset is null -------------------------------------
read -r -d '' sql <<'EOF_SQL' || true
SELECT 'unset:' || COALESCE(CAST(vorel.get_empresa() AS text), 'null');
CALL vorel.set_empresa(3);
\! psql -X -At "host=$VOREL_TEST_PGHOST dbname=$PGDB user=vorel_consulta" -c "SELECT 'other:' || COALESCE(CAST(vorel.get_empresa() AS text), 'null')"
SELECT 'set:' || vorel.get_empresa();
CALL vorel.set_empresa(NULL);
SELECT 'reset:' || COALESCE(CAST(vorel.get_empresa() AS text), 'null');
EOF_SQL
out=$(sql_as vorel_consulta <<<"$sql" 2>&1)
check "company per session" "unset:null other:null set:3 reset:null" "$(echo $out)"

# --- Rights and companies by session_user ----------------------------------------------
while read -r usuario esperado; do
  read -r -d '' sql <<'EOF_SQL' || true
SELECT concat_ws(' ', vorel.get_no_insert(), vorel.get_no_update(), vorel.get_no_delete(),
                 vorel.permissao_empresa(1), vorel.permissao_empresa(4), vorel.permissao_empresa(77));
EOF_SQL
  out=$(sql_as "$usuario" <<<"$sql" 2>&1)
  check "rights of $usuario (no_insert no_update no_delete empresa1 empresa4 empresa77)" "$esperado" "$(tail -n1 <<<"$out")"
done <<'CASES'
vorel_admin 0 0 0 1 1 0
vorel_operador 0 0 1 1 1 0
vorel_consulta 1 1 1 1 0 0
CASES

# --- Role rights: nothing before the role (the password itself: suitedb_access) --------
out=$(sql_as vorel_operador <<<"SELECT count(*) FROM vorel_fro.equipamento;" 2>&1)
check "no table rights before the role" 1 "$(grep -c 'permission denied for schema vorel_fro' <<<"$out")"

# --- Error wording: real server errors, formatted as the client formats them -------------
# A statement's error as the client words it; "no error" when it runs.
read -r -d '' palavras_fn <<'EOF_SQL' || true
CREATE FUNCTION pg_temp.palavras(comando text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE estado text; msg text; detalhe text;
BEGIN
  BEGIN
    EXECUTE comando;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS estado = RETURNED_SQLSTATE, msg = MESSAGE_TEXT, detalhe = PG_EXCEPTION_DETAIL;
    RETURN vorel.mensagem_erro(estado || ': ' || msg || COALESCE(E'\nDETAIL:  ' || NULLIF(detalhe, ''), ''));
  END;
  RETURN 'no error';
END
$$;
EOF_SQL
read -r -d '' sql <<'EOF_SQL' || true
SELECT pg_temp.palavras($q$INSERT INTO vorel_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Outra')$q$);
SELECT pg_temp.palavras($q$INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento, sequencial_transportadora) VALUES (-1, 999, 1, 1)$q$);
SELECT pg_temp.palavras($q$DELETE FROM vorel_ven.transportadora WHERE sequencial_transportadora = (SELECT min(sequencial_transportadora) FROM vorel_fro.equipamento_ctl_temperatura)$q$);
SELECT pg_temp.palavras($q$INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa) VALUES (-1, 1)$q$);
SELECT pg_temp.palavras($q$UPDATE vorel_fro.equipamento_ctl_temperatura SET nome_motorista = repeat('x', 61)$q$);
SELECT pg_temp.palavras($q$SELECT * FROM vorel_fro.nao_existe$q$);
SELECT pg_temp.palavras($q$UPDATE vorel_fis.lancamento_contabil SET situacao = 'C' WHERE documento = '000004521'$q$);
SELECT vorel.mensagem_erro(E'08006: server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally');
SELECT vorel.mensagem_erro('texto sem código');
SELECT vorel.mensagem_erro('ctb_online: 23505: duplicate key value violates unique constraint "x"');
EOF_SQL
out=$(psql -X -q -At -v ON_ERROR_STOP=1 "$(conn postgres)" <<<"$palavras_fn"$'\n'"$sql" 2>&1)
mapfile -t palavras <<<"$out"
check "23505 duplicate key" "Registro duplicado: já existe um registro com CODIGO_EMPRESA = 1." "${palavras[0]}"
check "23503 missing reference on insert" "O valor informado em CODIGO_EMPRESA (999) não está cadastrado em EMPRESA." "${palavras[1]}"
check "23503 delete of a referenced row" \
  "O registro não pode ser excluído ou alterado: existem registros de EQUIPAMENTO_CTL_TEMPERATURA que dependem dele." "${palavras[2]}"
check "23502 required column" "O campo CODIGO_EQUIPAMENTO é de preenchimento obrigatório." "${palavras[3]}"
check "22001 value too long" \
  "O valor informado é maior que o tamanho permitido para o campo (máximo de 60 caracteres)." "${palavras[4]}"
check "other errors unchanged" '42P01: relation "vorel_fro.nao_existe" does not exist' "${palavras[5]}"
check "CTB_ONLINE unchanged" \
  "P0001: CTB_ONLINE: O lançamento 13 (NF-e Entrada 000004521) não pode ser contabilizado: 1 inconsistência(s)." "${palavras[6]}"
check "lost connection" "A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente." "${palavras[7]}"
check "text without a code unchanged" "texto sem código" "${palavras[8]}"
check "lower-case marker is an ordinary error" \
  'ctb_online: 23505: duplicate key value violates unique constraint "x"' "${palavras[9]}"

# --- Accounting inconsistencies: a refused posting, then grava and zera ----------------
read -r -d '' sql <<'EOF_SQL' || true
CALL vorel.set_empresa(1);
UPDATE vorel_fis.lancamento_contabil SET situacao = 'C' WHERE codigo_empresa = 1 AND situacao = 'P';
UPDATE vorel_fis.lancamento_contabil SET situacao = 'C' WHERE documento = '000001999';
SELECT 'posted:' || string_agg(situacao, '' ORDER BY chave) FROM vorel_fis.lancamento_contabil WHERE codigo_empresa = 1 AND chave > 12;
CALL vorel_fis.grava_inconsistencia();
SELECT 'recorded:' || count(*) || ':' || count(*) FILTER (WHERE codigo_empresa = 1)
       || ':' || count(*) FILTER (WHERE descricao_erro LIKE '%9.9.99 não cadastrada%') FROM vorel_fis.inconsistencia_contabilizacao;
\! psql -X -At "host=$VOREL_TEST_PGHOST dbname=$PGDB user=postgres" -c "SELECT 'other:' || count(*) FROM vorel_fis.inconsistencia_contabilizacao"
CALL vorel_fis.zera_inconsistencia();
SELECT 'after zera:' || count(*) FROM vorel_fis.inconsistencia_contabilizacao;
CALL vorel_fis.grava_inconsistencia();
DELETE FROM vorel_fis.inconsistencia_contabilizacao;
SELECT 'after delete:' || count(*) FROM vorel_fis.inconsistencia_contabilizacao;
EOF_SQL
out=$(sql_as postgres <<<"$sql" 2>&1)
check "inconsistent posting refused with CTB_ONLINE" 1 "$(grep -c 'ERROR:  CTB_ONLINE: ' <<<"$out")"
check "only the consistent posting is posted" "posted:PPC" "$(grep '^posted' <<<"$out")"
check "grava records the company's inconsistencies" "recorded:3:3:1" "$(grep '^recorded' <<<"$out")"
check "recorded rows private to the session" "other:0" "$(grep '^other' <<<"$out")"
check "zera empties them" "after zera:0" "$(grep '^after zera' <<<"$out")"
check "the client's delete empties them" "after delete:0" "$(grep '^after delete' <<<"$out")"

# --- Upgrade over measurements stored without vehicle or carrier: reported, not failed ---
install="$(dirname "$0")/../../platform/suitedb/install"
legado=suitedb_legado_$$
psql -X -q "$admin" -c "CREATE DATABASE $legado TEMPLATE vorel_template" >/dev/null
leg="host=$VOREL_TEST_PGHOST dbname=$legado user=postgres"
# The table as an older version left it: no NOT NULL, no key on the carrier.
psql -X -q -v ON_ERROR_STOP=1 "$leg" >/dev/null <<'EOF_SQL'
ALTER TABLE vorel_fro.equipamento_ctl_temperatura ALTER COLUMN sequencial_transportadora DROP NOT NULL;
ALTER TABLE vorel_fro.equipamento_ctl_temperatura DROP CONSTRAINT equipamento_ctl_temperatura_sequencial_transportadora_fkey;
INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento, sequencial_transportadora)
VALUES (990001, 1, 1, NULL), (990002, 1, 1, 9999), (990003, 1, 1, NULL);
EOF_SQL
erros=$("$install" --upgrade "$leg" 2>&1 >/dev/null)
check "upgrade over old rows succeeds" 0 "$?"
check "old rows without a carrier are reported" 1 \
  "$(grep -c 'WARNING:  install: 2 measurement(s) without a carrier (ids 990001, 990003)' <<<"$erros")"
check "old rows with an unknown carrier are reported" 1 \
  "$(grep -c 'WARNING:  install: 1 measurement(s) name a carrier that does not exist (ids 990002)' <<<"$erros")"
read -r -d '' sql <<'EOF_SQL' || true
SELECT pg_temp.palavras($q$INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento) VALUES (990010, 1, 1)$q$);
SELECT pg_temp.palavras($q$INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento, sequencial_transportadora) VALUES (990011, 1, 1, 9999)$q$);
SELECT pg_temp.palavras($q$UPDATE vorel_fro.equipamento_ctl_temperatura SET temperatura_veiculo = 4 WHERE id_equipamento_ctl_temperatura = 990001$q$);
EOF_SQL
mapfile -t palavras < <(psql -X -q -At "$leg" <<<"$palavras_fn"$'\n'"$sql" 2>&1)
check "a new row without a carrier is refused in words" "O campo SEQUENCIAL_TRANSPORTADORA é de preenchimento obrigatório." "${palavras[0]}"
check "a new row with an unknown carrier is refused in words" \
  "O valor informado em SEQUENCIAL_TRANSPORTADORA (9999) não está cadastrado em TRANSPORTADORA." "${palavras[1]}"
check "an old row without a carrier cannot be saved unfixed" \
  "O campo SEQUENCIAL_TRANSPORTADORA é de preenchimento obrigatório." "${palavras[2]}"
psql -X -q "$leg" -c "UPDATE vorel_fro.equipamento_ctl_temperatura SET sequencial_transportadora = 1 WHERE id_equipamento_ctl_temperatura > 990000" >/dev/null
erros=$("$install" --upgrade "$leg" 2>&1 >/dev/null)
check "upgrade after the fix reports nothing" "" "$erros"
check "after the fix: NOT NULL, key validated, no stand-in check" "t|t|0" \
  "$(psql -X -q -At "$leg" -c "SELECT (SELECT attnotnull FROM pg_attribute WHERE attrelid = to_regclass('vorel_fro.equipamento_ctl_temperatura') AND attname = 'sequencial_transportadora'),
      (SELECT bool_and(convalidated) FROM pg_constraint WHERE conrelid = to_regclass('vorel_fro.equipamento_ctl_temperatura') AND contype = 'f'),
      (SELECT count(*) FROM pg_constraint WHERE conname LIKE 'ctl_temperatura_%_obrigatorio')")"
psql -X -q "$admin" -c "DROP DATABASE IF EXISTS $legado WITH (FORCE)" >/dev/null

# --- Install reads the role password from the settings file as the library does, and ---
# --- warns when the database's LC_CTYPE cannot upper-case accented letters ---------------
# PBKDF2-HMAC-SHA-256 written out in SQL, to recompute the install's stored key here.
read -r -d '' pbkdf2_fn <<'EOF_SQL' || true
CREATE FUNCTION pg_temp.pbkdf2(senha text, sal bytea, n integer) RETURNS bytea LANGUAGE plpgsql AS $$
DECLARE u bytea; t bytea;
BEGIN
  u := vorel.hmac(sal || '\x00000001'::bytea, convert_to(senha, 'UTF8'), 'sha256');
  t := u;
  FOR i IN 2..n LOOP
    u := vorel.hmac(u, convert_to(senha, 'UTF8'), 'sha256');
    t := vorel.xor_bytes(t, u);
  END LOOP;
  RETURN t;
END
$$;
EOF_SQL
fresh=suitedb_install_$$
# libc's C locale: the instance's default (ICU) would upper-case accented letters.
psql -X -q "$admin" -c "CREATE DATABASE $fresh TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER libc LC_CTYPE 'C' LC_COLLATE 'C'" >/dev/null
ini=$(mktemp)
printf '[database]\nServerName=x\n [ ROLE ]\n  vorelUserPassword = INSTAL0TESTE0SENHA00000000029  \r\n' >"$ini"
erros=$(env -u VOREL_ROLE_PASSWORD "$(dirname "$0")/../../platform/suitedb/install" --settings "$ini" \
  "host=$VOREL_TEST_PGHOST dbname=$fresh user=postgres" 2>&1 >/dev/null)
check "install warns about a C LC_CTYPE" 1 "$(grep -c "WARNING:  install: this database's LC_CTYPE (C) upper-cases only unaccented" <<<"$erros")"
# The stored key recomputed by the server from the salt and the password the file holds.
check "install stores SHA-256 of the settings' password stretched by PBKDF2, salted" "t|4096|8" \
  "$(psql -X -q -At "host=$VOREL_TEST_PGHOST dbname=$fresh user=postgres" <<<"$pbkdf2_fn
       SELECT chave_armazenada = vorel.digest(pg_temp.pbkdf2('INSTAL0TESTE0SENHA00000000029', decode(sal, 'hex'), iteracoes), 'sha256'),
              iteracoes, length(decode(sal, 'hex'))
         FROM vorel.senha_papel WHERE papel = 'vorel_user';" 2>&1)"
rm -f "$ini"

# Who may connect: the suite's logins, not PUBLIC; a login of another application neither.
check "the database grants PUBLIC nothing" "0" \
  "$(psql -X -At "$admin" -c "SELECT count(*) FROM pg_database d, aclexplode(d.datacl) a WHERE d.datname = '$fresh' AND a.grantee = 0")"
psql -X -q "$admin" -c "DROP ROLE IF EXISTS suitedb_estranho_$$" -c "CREATE ROLE suitedb_estranho_$$ LOGIN" >/dev/null
check "a login outside the suite cannot connect" 1 \
  "$(psql -X -At "host=$VOREL_TEST_PGHOST dbname=$fresh user=suitedb_estranho_$$" -c "SELECT 1" 2>&1 | grep -c 'permission denied for database')"
psql -X -q "$admin" -c "DROP ROLE suitedb_estranho_$$" >/dev/null
psql -X -q "$admin" -c "DROP DATABASE IF EXISTS $fresh WITH (FORCE)" >/dev/null

# A role password that is not the installation's form is refused before anything is made.
for senha in CURTA0000 VORELTESTE0ROLE0SENHA0000002 VORELTESTE0ROLE0SENHA000000299 voRELTESTE0ROLE0SENHA00000029 \
             VORELTESTE0ROLE0SENHA0000002- "VORELTESTE0ROLE0 SENHA0000002"; do
  recusa=suitedb_recusa_$$
  psql -X -q "$admin" -c "CREATE DATABASE $recusa" >/dev/null
  erros=$(VOREL_ROLE_PASSWORD="$senha" "$(dirname "$0")/../../platform/suitedb/install" \
            "host=$VOREL_TEST_PGHOST dbname=$recusa user=postgres" 2>&1 >/dev/null)
  codigo=$?
  check "install refuses the role password \"$senha\"" "1 1 f" \
    "$codigo $(grep -c '^install: the role password must be 29 upper-case letters and digits' <<<"$erros") $(psql -X -At "host=$VOREL_TEST_PGHOST dbname=$recusa user=postgres" -c "SELECT to_regclass('vorel.instalacao') IS NOT NULL")"
  check "and names it nowhere" 0 "$(grep -cF -- "$senha" <<<"$erros")"
  psql -X -q "$admin" -c "DROP DATABASE IF EXISTS $recusa WITH (FORCE)" >/dev/null
done

# With every statement logged, the server's log holds neither the role password nor the
# key install stores (a password of this run alone: other tests log theirs on purpose).
logado=suitedb_log_$$
senha=$(head -c 512 /dev/urandom | tr -dc 'A-Z0-9' | head -c 29)
psql -X -q "$admin" -c "CREATE DATABASE $logado" -c "ALTER DATABASE $logado SET log_statement = 'all'" >/dev/null
log="$VOREL_TEST_PGHOST/../log"
inicio=$(stat -c %s "$log")
VOREL_ROLE_PASSWORD=$senha "$(dirname "$0")/../../platform/suitedb/install" "host=$VOREL_TEST_PGHOST dbname=$logado user=postgres" >/dev/null 2>&1
chave=$(psql -X -At "host=$VOREL_TEST_PGHOST dbname=$logado user=postgres" -c "SELECT encode(chave_armazenada, 'hex') FROM vorel.senha_papel")
escrito=$(tail -c +$((inicio + 1)) "$log")
check "the log recorded the install's statements" 1 "$(grep -c 'COPY vorel.senha_papel' <<<"$escrito")"
check "the log holds neither the role password nor the stored key" "0 0 64" \
  "$(grep -ciF -- "$senha" <<<"$escrito") $(grep -ciF -- "$chave" <<<"$escrito") ${#chave}"
psql -X -q "$admin" -c "DROP DATABASE IF EXISTS $logado WITH (FORCE)" >/dev/null
unset senha chave

# --- Upgrade of an installation from before the sensor tolerance: rows kept, default given
old=suitedb_upgrade_$$
psql -X -q "$admin" -c "CREATE DATABASE $old TEMPLATE vorel_template" >/dev/null
oldconn="host=$VOREL_TEST_PGHOST dbname=$old user=postgres"
psql -X -q "$oldconn" -c "ALTER TABLE vorel_ven.parametros DROP COLUMN tolerancia_desvio_sensor" >/dev/null
antes=$(psql -X -q -At "$oldconn" -c "SELECT count(*) || ':' || sum(quantidade_dias_inspecao) FROM vorel_ven.parametros")
"$(dirname "$0")/../../platform/suitedb/install" --upgrade "$oldconn" >/dev/null 2>&1
check "upgrade keeps the parameter rows" "$antes" \
  "$(psql -X -q -At "$oldconn" -c "SELECT count(*) || ':' || sum(quantidade_dias_inspecao) FROM vorel_ven.parametros")"
check "upgrade gives them the 1.0 tolerance" "1.0" \
  "$(psql -X -q -At "$oldconn" -c "SELECT string_agg(DISTINCT CAST(tolerancia_desvio_sensor AS text), ',') FROM vorel_ven.parametros")"
psql -X -q "$admin" -c "DROP DATABASE IF EXISTS $old WITH (FORCE)" >/dev/null

# --- The local instance lets in only the OS account that runs it --------------------------
check "socket folder closed to other accounts" 700 "$(stat -c %a "$VOREL_TEST_PGHOST")"
check "the superuser by peer authentication only" "peer" \
  "$(psql -X -At "$admin" -c "SELECT string_agg(DISTINCT auth_method, ',') FROM pg_hba_file_rules
                               WHERE 'postgres' = ANY (user_name) AND error IS NULL")"
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
  out=$(runuser -u nobody -- psql -X -At "host=$VOREL_TEST_PGHOST dbname=postgres user=vorel_consulta" -c "SELECT 1" 2>&1)
  check "another OS account cannot reach the socket" 1 "$(grep -c 'Permission denied' <<<"$out")"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
