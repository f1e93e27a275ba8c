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

# --- Session rows: seen only by the session that wrote them ---------------------------
read -r -d '' sql <<'EOF_SQL' || true
INSERT INTO vorel.vorel_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 2), ('*BDE*SERVER NAME', 'x', 1), ('outro', 'y', 3);
SELECT string_agg(name, ',' ORDER BY n_value) FROM vorel.vorel_session WHERE name LIKE '*BDE*%';
\! psql -X -At "host=$VOREL_TEST_PGHOST dbname=$PGDB user=vorel_operador" -c "SELECT 'other:' || count(*) FROM vorel.vorel_session" -c "DELETE FROM vorel.vorel_session"
SET ROLE vorel_user;
SELECT 'after set role:' || count(*) FROM vorel.vorel_session;
DELETE FROM vorel.vorel_session WHERE name LIKE '*BDE*%';
SELECT 'left:' || string_agg(name, ',') FROM vorel.vorel_session;
SELECT count(*) FROM vorel.vorel_session_dados;
EOF_SQL
out=$(sql_as vorel_operador <<<"$sql" 2>&1)
check "own rows in order" "*BDE*SERVER NAME,*BDE*LANGUAGE" "$(sed -n 1p <<<"$out")"
check "second connection sees none" "other:0" "$(sed -n 2p <<<"$out")"
check "rows survive another session's delete and SET ROLE" "after set role:3" "$(grep '^after set role' <<<"$out")"
check "delete by name prefix keeps other rows" "left:outro" "$(grep '^left' <<<"$out")"
check "base table closed to users" 1 "$(grep -c 'permission denied for table vorel_session_dados' <<<"$out")"

out=$(sql_as vorel_operador <<<"SELECT count(*) FROM vorel.vorel_session;")
check "new session does not see a dead session's rows" 0 "$out"
check "dead session's rows removed by the clean-up" "t t" \
  "$(psql -X -At "$(conn postgres)" -c "SELECT vorel.limpa_sessoes_encerradas() >= 1" -c "SELECT NOT EXISTS (SELECT 1 FROM vorel.vorel_session_dados)" | paste -sd' ')"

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

# --- Rights and companies by session_user, also after SET ROLE -------------------------
while read -r usuario esperado; do
  read -r -d '' sql <<'EOF_SQL' || true
SET ROLE vorel_user;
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
fresh=suitedb_install_$$
# libc's C locale: the instance's default (ICU) would upper-case accented letters.
psql -X -q "$admin" -c "CREATE DATABASE $fresh TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER libc LC_CTYPE 'C' LC_COLLATE 'C'" >/dev/null
ini=$(mktemp)
printf '[database]\nServerName=x\n [ ROLE ]\n  vorelUserPassword = Instal0Teste=1;2  \r\n' >"$ini"
erros=$(env -u VOREL_ROLE_PASSWORD "$(dirname "$0")/../../platform/suitedb/install" --settings "$ini" \
  "host=$VOREL_TEST_PGHOST dbname=$fresh user=postgres" 2>&1 >/dev/null)
check "install warns about a C LC_CTYPE" 1 "$(grep -c "WARNING:  install: this database's LC_CTYPE (C) upper-cases only unaccented" <<<"$erros")"
# The stored key recomputed by the server from the salt and the password the file holds.
check "install takes the settings file's role password" "t" \
  "$(psql -X -q -At "host=$VOREL_TEST_PGHOST dbname=$fresh user=postgres" \
       -c "SELECT chave_armazenada = vorel.digest(vorel.digest(sal || 'Instal0Teste=1;2', 'sha256'), 'sha256')
             FROM vorel.senha_papel WHERE papel = 'vorel_user'" 2>&1)"
rm -f "$ini"
psql -X -q "$admin" -c "DROP DATABASE IF EXISTS $fresh WITH (FORCE)" >/dev/null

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
