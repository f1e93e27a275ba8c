#!/bin/bash
# install --upgrade over a database made by the install of the last version whose objects
# belonged to the installing superuser, whose definer functions searched the session's
# temporary schema first and whose role key was an unstretched hash: every row and
# history record stays, the records written before still verify, a certificate signed
# before still checks as valid, and afterwards the owner, the functions' paths, the
# privileges and the key are the new ones.
#   upgrade_main_test.sh VOREL_AFERICAO
# Needs the repository's history for the old install; without it the test is skipped (77).
set -uo pipefail

: "${VOREL_TEST_PGHOST:?set VOREL_TEST_PGHOST to the socket folder of the test instance}"
: "${VOREL_ROLE_PASSWORD:?set VOREL_ROLE_PASSWORD}"
tool=${1:?usage: upgrade_main_test.sh VOREL_AFERICAO}
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
antes=ac03b8f  # the last commit of the superuser-owned objects

old=$(mktemp -d)
db=suitedb_upgrade_main_$$
admin="host=$VOREL_TEST_PGHOST dbname=postgres user=postgres"
conn="host=$VOREL_TEST_PGHOST dbname=$db"
u=upg$$_
trap 'rm -rf "$old"; psql -X -q "$admin" -c "DROP DATABASE IF EXISTS $db WITH (FORCE)" \
        -c "DROP ROLE IF EXISTS ${u}admin, ${u}operador, ${u}consulta" >/dev/null 2>&1' EXIT
# As in upgrade_test.sh: the checkout may belong to another user than the one running the tests.
if ! git -c safe.directory="$top" -C "$top" archive "$antes" platform/suitedb | tar -x -C "$old"; then
  echo "no history of commit $antes here: skipped"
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
sql() { psql -X -q -At -v ON_ERROR_STOP=1 "$conn user=postgres" "$@"; }

psql -X -q -v ON_ERROR_STOP=1 "$admin" -c "CREATE DATABASE $db" || exit 1
"$old/platform/suitedb/install" --demo "$conn user=postgres" >/dev/null || { echo "the old install failed"; exit 1; }
# A day of work, through the old trigger: a change, an insert, a deletion; and a
# certificate printed on a workstation that writes numbers with a comma.
certificado=$(sql <<'SQL'
UPDATE vorel_fro.equipamento_ctl_temperatura SET temperatura_veiculo = -18.75, observacao = 'revisto'
 WHERE id_equipamento_ctl_temperatura = (SELECT min(id_equipamento_ctl_temperatura)
                                           FROM vorel_fro.equipamento_ctl_temperatura WHERE codigo_empresa = 1);
INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento,
       tipo_equipamento, data_conferencia, sequencial_transportadora, nome_motorista, temperatura_veiculo)
SELECT nextval('vorel_fro.sq_equipamento_ctl_temperatura'), 2, codigo_equipamento, 1, current_date, 1, 'Antes', 4.5
  FROM vorel_fro.equipamento ORDER BY 1 LIMIT 2;
DELETE FROM vorel_fro.equipamento_ctl_temperatura
 WHERE id_equipamento_ctl_temperatura = (SELECT max(id_equipamento_ctl_temperatura)
                                           FROM vorel_fro.equipamento_ctl_temperatura WHERE codigo_empresa = 3);
SELECT set_config('vorel.separador_decimal', ',', false) \g /dev/null
SELECT vorel.assina_certificado(min(id_equipamento_ctl_temperatura))
  FROM vorel_fro.equipamento_ctl_temperatura WHERE codigo_empresa = 1;
SQL
)
check "the old server signed with the session's comma" 1 "$(grep -c ' temp=-18,75 ' <<<"$certificado")"

# Every row of every table (count and digest) but the two the install rewrites; of each
# row the columns it had before the upgrade.
colunas=$(sql -F ' ' <<'SQL'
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
    sql -F ' ' -c "SELECT '$t', count(*),
        md5(COALESCE(string_agg(CAST(ROW($cols) AS text), ',' ORDER BY CAST(ROW($cols) AS text)), '')) FROM $t"
  done <<<"$colunas"
}
antes_rows=$(conteudo)
medicoes=$(grep '^vorel_fro.equipamento_ctl_temperatura ' <<<"$antes_rows")
historico=$(grep '^vorel_fro.historico_afericao ' <<<"$antes_rows")
[ -n "$medicoes" ] && [ -n "$historico" ] || { echo "no measurements or history before the upgrade"; exit 1; }

"$top/platform/suitedb/install" --upgrade "$conn user=postgres" >/dev/null
check "install --upgrade succeeds" 0 $?
depois_rows=$(conteudo)
check "the measurements: same count, same digest" "$medicoes" "$(grep '^vorel_fro.equipamento_ctl_temperatura ' <<<"$depois_rows")"
check "the history records: same count, same digest" "$historico" "$(grep '^vorel_fro.historico_afericao ' <<<"$depois_rows")"
check "every other row kept as it was" "$antes_rows" "$depois_rows"
check "the records written before still verify, chain by chain" "0" "$(sql -c "SELECT count(*) FROM vorel_fro.verifica_historico()")"
check "identifiers are bigint" "bigint bigint bigint bigint" \
  "$(sql -c "SELECT string_agg(format_type(a.atttypid, a.atttypmod), ' ' ORDER BY c.oid)
               FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
              WHERE (c.oid, a.attname) IN ((to_regclass('vorel_fro.equipamento_ctl_temperatura'), 'id_equipamento_ctl_temperatura'),
                                           (to_regclass('vorel_fro.ultima_afericao'), 'id_equipamento_ctl_temperatura'),
                                           (to_regclass('vorel_fro.historico_afericao'), 'id_equipamento_ctl_temperatura'),
                                           (to_regclass('vorel_fis.lancamento_contabil'), 'chave'))")"

# The owner, the definer functions' paths, the privileges, the key.
check "every object of the suite belongs to vorel_owner, which is no superuser and cannot log in" "0 0 0 f f" \
  "$(sql -c "SELECT (SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                      WHERE n.nspname LIKE 'vorel%' AND c.relkind IN ('r', 'v', 'S', 'p')
                        AND c.relowner <> to_regrole('vorel_owner')),
                     (SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
                      WHERE n.nspname LIKE 'vorel%' AND p.proowner <> to_regrole('vorel_owner')
                        AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e')),
                     (SELECT count(*) FROM pg_event_trigger),
                     rolsuper, rolcanlogin FROM pg_roles WHERE rolname = 'vorel_owner'" -F ' ')"
check "every definer function searches pg_catalog first and the temporary schema last" "0" \
  "$(sql -c "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
              WHERE n.nspname LIKE 'vorel%' AND p.prosecdef
                AND p.proconfig IS DISTINCT FROM ARRAY['search_path=pg_catalog, pg_temp']")"
check "the database grants PUBLIC nothing, the suite's logins connect" "0 t" \
  "$(sql -F ' ' -c "SELECT (SELECT count(*) FROM pg_database d, aclexplode(d.datacl) a WHERE d.datname = current_database() AND a.grantee = 0),
                          has_database_privilege('vorel_login', current_database(), 'CONNECT')")"
check "the old logins are vorel_login's, no longer vorel_user's" "${u}admin:true:true:false ${u}consulta:true:true:false ${u}operador:true:true:false" \
  "$(sql -c "SELECT string_agg(rolname || ':' || pg_has_role(oid, 'vorel_login', 'MEMBER') || ':' || rolinherit
                                       || ':' || pg_has_role(oid, 'vorel_user', 'MEMBER'), ' ' ORDER BY rolname)
               FROM pg_roles WHERE rolname IN ('${u}admin', '${u}operador', '${u}consulta')")"
check "the key is stretched" "4096" "$(sql -c "SELECT iteracoes FROM vorel.senha_papel WHERE papel = 'vorel_user'")"

# The library's enabling through the tool: the old certificate still checks.
export VOREL_SERVER_NAME="$conn" VOREL_USER_NAME=${u}consulta
unset VOREL_SETTINGS
saida=$("$tool" verify "$certificado" 2>&1)
check "a certificate signed before the upgrade is still valid and unchanged" "0" "$?"
check "and says so" 1 "$(grep -ci 'valid' <<<"$saida" | grep -c '^[1-9]')"
lista=$("$tool" export --company 1 --scope all --format json 2>&1)
check "the tool enabled after the upgrade exports company 1" "$(sql -c \
  "SELECT count(*) FROM vorel_fro.equipamento_ctl_temperatura WHERE codigo_empresa = 1")" \
  "$(grep -o '"id_equipamento_ctl_temperatura"' <<<"$lista" | wc -l)"

# The tool's sessions were recorded as enabled meanwhile: those rows are the server's own.
"$top/platform/suitedb/install" --upgrade "$conn user=postgres" >/dev/null
check "a second upgrade changes no row" "$(grep -v '^vorel.sessao_papel ' <<<"$depois_rows")" "$(conteudo | grep -v '^vorel.sessao_papel ')"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
