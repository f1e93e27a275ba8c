#!/bin/bash
# install --upgrade over a database made by the install of the last version before the
# server enforced access (the password was checked by the client's say-so, no policies):
# every row stays, and afterwards the policies hold.
#   upgrade_test.sh VOREL_AFERICAO
# Needs git and the repository's history for the old install; without them the test is
# skipped (77), which a run under CI counts as a failure.
set -uo pipefail

: "${VOREL_TEST_PGHOST:?set VOREL_TEST_PGHOST to the socket folder of the test instance}"
: "${VOREL_ROLE_PASSWORD:?set VOREL_ROLE_PASSWORD}"
tool=${1:?usage: upgrade_test.sh VOREL_AFERICAO}
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
antes=8a62c13  # the last commit of the old enabling

old=$(mktemp -d)
db=suitedb_upgrade_$$
admin="host=$VOREL_TEST_PGHOST dbname=postgres user=postgres"
conn="host=$VOREL_TEST_PGHOST dbname=$db"
u=upg$$_
trap 'rm -rf "$old"; psql -X -q "$admin" -c "DROP DATABASE IF EXISTS $db WITH (FORCE)" \
        -c "DROP ROLE IF EXISTS ${u}admin, ${u}operador, ${u}consulta" >/dev/null 2>&1' EXIT
# The checkout may belong to another user than the one running the tests (root
# through sudo): git then refuses it unless told it is safe.
if ! git -c safe.directory="$top" -C "$top" archive "$antes" platform/suitedb | tar -x -C "$old"; then
  echo "no git, or no history of commit $antes here: skipped"
  exit 77
fi
# The old demo's logins under names of this run alone: roles belong to the whole server,
# and the old install makes its logins members of vorel_user for good, which the suite's
# other tests, running meanwhile, hold no login of theirs to be.
sed -i "s/vorel_admin/${u}admin/g; s/vorel_operador/${u}operador/g; s/vorel_consulta/${u}consulta/g" \
  "$old"/platform/suitedb/demo/*.sql

passed=0 failed=0
check() {  # name expected actual
  if [ "$2" == "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
  fi
}

psql -X -q -v ON_ERROR_STOP=1 "$admin" -c "CREATE DATABASE $db" || exit 1
"$old/platform/suitedb/install" --demo "$conn user=postgres" >/dev/null || { echo "the old install failed"; exit 1; }
# A day of work with the old client: enable as it did, then write.
psql -X -q -At -v ON_ERROR_STOP=1 -v senha="$VOREL_ROLE_PASSWORD" "$conn user=${u}operador" >/dev/null <<'SQL' || exit 1
SELECT vorel.habilita_vorel_user(:'senha');
SET ROLE vorel_user;
INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento,
       tipo_equipamento, data_conferencia, sequencial_transportadora, nome_motorista, temperatura_veiculo)
SELECT nextval('vorel_fro.sq_equipamento_ctl_temperatura'), 2, codigo_equipamento, 1, current_date, 1, 'Antes', -18
  FROM vorel_fro.equipamento ORDER BY 1 LIMIT 3;
UPDATE vorel_fro.equipamento_ctl_temperatura SET observacao = 'revisto' WHERE codigo_empresa = 4;
SQL

# Every row of every table (count and digest), but the two the install itself rewrites;
# of each row the columns it had before the upgrade (an upgrade may add columns).
colunas=$(psql -X -At -F ' ' "$conn user=postgres" <<'SQL'
SELECT CAST(CAST(c.oid AS regclass) AS text),
       string_agg(quote_ident(a.attname), ',' ORDER BY a.attnum)
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
  JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
 WHERE c.relkind = 'r' AND n.nspname IN ('vorel', 'vorel_fro', 'vorel_fis', 'vorel_ven', 'vorel_rh')
   AND c.oid NOT IN (CAST('vorel.senha_papel' AS regclass), CAST('vorel.instalacao' AS regclass))
 GROUP BY 1 ORDER BY 1
SQL
)
conteudo() {
  while read -r t cols; do
    psql -X -At -F ' ' "$conn user=postgres" -c "SELECT '$t', count(*),
        md5(COALESCE(string_agg(CAST(ROW($cols) AS text), ',' ORDER BY CAST(ROW($cols) AS text)), '')) FROM $t"
  done <<<"$colunas"
}
antes_rows=$(conteudo)
"$top/platform/suitedb/install" --upgrade "$conn user=postgres" >/dev/null
check "install --upgrade succeeds" 0 $?
check "every row kept as it was" "$antes_rows" \
  "$(awk 'NR == FNR { antes[$1]; next } $1 in antes' <(echo "$antes_rows") <(conteudo))"
check "the rows written before are among them" 3 "$(grep -c '' <<<"$(psql -X -At "$conn user=postgres" \
  -c "SELECT 1 FROM vorel_fro.equipamento_ctl_temperatura WHERE nome_motorista = 'Antes'")")"
# The latest measurement of each vehicle is built from the rows already there.
check "the latest measurement of every measured vehicle, built from the old rows" "150 0" \
  "$(psql -X -At -F ' ' "$conn user=postgres" -c "
    WITH certa AS (SELECT DISTINCT ON (codigo_equipamento) codigo_equipamento, id_equipamento_ctl_temperatura, codigo_empresa
                     FROM vorel_fro.equipamento_ctl_temperatura
                    ORDER BY codigo_equipamento, id_equipamento_ctl_temperatura DESC)
    SELECT (SELECT count(*) FROM vorel_fro.ultima_afericao),
           (SELECT count(*) FROM (SELECT * FROM certa EXCEPT SELECT * FROM vorel_fro.ultima_afericao) f)
         + (SELECT count(*) FROM (SELECT * FROM vorel_fro.ultima_afericao EXCEPT SELECT * FROM certa) s)")"

# The change history starts with the rows the upgrade found; the certificates' key is made
# once and kept by later upgrades.
check "every measurement found gets its first history record, and the chains hold" "t 0" \
  "$(psql -X -At "$conn user=postgres" -c "SELECT (SELECT count(*) FROM vorel_fro.historico_afericao WHERE operacao = 'INICIAL')
                                                 = (SELECT count(*) FROM vorel_fro.equipamento_ctl_temperatura)" \
                                       -c "SELECT count(*) FROM vorel_fro.verifica_historico()" | paste -sd' ')"
chave=$(psql -X -At "$conn user=postgres" -c "SELECT id_chave || encode(chave, 'hex') FROM vorel.chave_certificado")
"$top/platform/suitedb/install" --upgrade "$conn user=postgres" >/dev/null
check "a second upgrade keeps the signing key and starts no history again" "$chave 0" \
  "$(psql -X -At "$conn user=postgres" -c "SELECT string_agg(id_chave || encode(chave, 'hex'), ',') FROM vorel.chave_certificado" \
                                       -c "SELECT count(*) FROM vorel_fro.historico_afericao WHERE operacao <> 'INICIAL'" | paste -sd' ')"

out=$(psql -X -At -v senha="$VOREL_ROLE_PASSWORD" "$conn user=${u}operador" 2>&1 <<'SQL'
SET ROLE vorel_user;
SELECT 'login:' || count(*) FROM vorel_fro.equipamento_ctl_temperatura;
DELETE FROM vorel_fro.equipamento_ctl_temperatura;
SELECT vorel.habilita_vorel_user(:'senha');
SQL
)
check "the old logins keep no role of their own" 1 "$(grep -c 'permission denied to set role "vorel_user"' <<<"$out")"
check "and read and delete nothing before enabling" 2 "$(grep -c 'permission denied for schema vorel_fro' <<<"$out")"
check "the old enabling, password in clear, is gone" 1 "$(grep -c 'function vorel.habilita_vorel_user' <<<"$out")"

# The library's enabling, through the tool, with the same settings as before.
export VOREL_SERVER_NAME="$conn" VOREL_USER_NAME=${u}consulta
unset VOREL_SETTINGS
lista=$("$tool" export --company 1 --scope all --format json 2>&1)
check "the tool enabled after the upgrade exports company 1" "$(psql -X -At "$conn user=postgres" -c \
  "SELECT count(*) FROM vorel_fro.equipamento_ctl_temperatura WHERE codigo_empresa = 1 AND sequencial_transportadora IS NOT NULL")" \
  "$(grep -o '"id_equipamento_ctl_temperatura"' <<<"$lista" | wc -l)"
"$tool" export --company 4 >/dev/null 2>&1
check "and refuses company 4 to its read-only user" 2 $?

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
