#!/bin/bash
# Applies each small change of the list to a scratch copy of the module's SQL files,
# one at a time, and runs the tests that cover the changed file over that copy; a
# change they do not catch fails this check. First the tests must pass on the
# unchanged copy.
#   statement_mutations.sh TEST_PROGRAM SQL_FOLDER MUTATION_LIST
# The list holds blocks of "name:", "file:", "from:" (text found exactly once in
# the file) and "to:" (its replacement, empty to delete it), with # comments.
set -uo pipefail

programa=${1:?usage: statement_mutations.sh TEST_PROGRAM SQL_FOLDER MUTATION_LIST}
fontes=${2:?SQL_FOLDER}
lista=${3:?MUTATION_LIST}
copia=$(mktemp -d)
trap 'rm -rf "$copia"' EXIT

# The tests that cover each statement file.
cobertura() {
  case "$1" in
    vencimentos.sql | desvio_*.sql) echo 'FrotaTest.*' ;;
    faixas.sql | resultado.sql) echo 'MeasurementTest.*:FrotaTest.*' ;;
    *) echo 'MeasurementTest.*' ;;
  esac
}

roda() {  # FILTER -> the program's output; status as the program's
  VOREL_STATEMENT_FILES="$copia" "$programa" --gtest_filter="$1" --gtest_brief=1 2>&1
}

cp "$fontes"/*.sql "$copia"/
if ! saida=$(roda 'MeasurementTest.*:FrotaTest.*'); then
  echo "$saida"
  echo "the tests fail on the statements as they are: nothing to learn from changing them"
  exit 1
fi

pegas=0 escaparam=0 erradas=0
aplica() {  # name file from to
  local nome=$1 arquivo=$2 de=$3 para=$4 texto
  if [ ! -f "$fontes/$arquivo" ]; then
    echo "ERROR $nome: no statement file $arquivo"
    erradas=$((erradas + 1))
    return
  fi
  texto=$(<"$fontes/$arquivo")
  if [[ -z $de || $texto != *"$de"* || ${texto#*"$de"} == *"$de"* ]]; then
    echo "ERROR $nome: the text to change is not in $arquivo exactly once; the list needs updating"
    erradas=$((erradas + 1))
    return
  fi
  printf '%s\n' "${texto/"$de"/"$para"}" >"$copia/$arquivo"
  local filtro saida pegos
  filtro=$(cobertura "$arquivo")
  if saida=$(roda "$filtro"); then
    echo "SURVIVED $nome ($arquivo: '$de' -> '$para'): $filtro still pass"
    escaparam=$((escaparam + 1))
  else
    pegos=$(grep -o '^\[  FAILED  \] [A-Za-z0-9_.]*' <<<"$saida" | sed 's/^\[  FAILED  \] //' | sort -u | paste -sd' ')
    echo "caught $nome by $pegos"
    pegas=$((pegas + 1))
  fi
  cp "$fontes/$arquivo" "$copia/$arquivo"
}

nome='' arquivo='' de='' para=''
while IFS= read -r linha || [ -n "$linha" ]; do
  case "$linha" in
    '#'*) continue ;;
    name:*) nome=${linha#name:} nome=${nome#"${nome%%[! ]*}"} ;;
    file:*) arquivo=${linha#file:} arquivo=${arquivo#"${arquivo%%[! ]*}"} ;;
    from:*) de=${linha#from:} de=${de#"${de%%[! ]*}"} ;;
    to:*) para=${linha#to:} para=${para#"${para%%[! ]*}"} ;;
    '')
      [ -n "$nome" ] && aplica "$nome" "$arquivo" "$de" "$para"
      nome='' arquivo='' de='' para=''
      ;;
    *) echo "ERROR: a line the list does not know: $linha"; erradas=$((erradas + 1)) ;;
  esac
done <"$lista"
[ -n "$nome" ] && aplica "$nome" "$arquivo" "$de" "$para"

echo "$pegas caught, $escaparam survived, $erradas not applied"
[ "$escaparam" -eq 0 ] && [ "$erradas" -eq 0 ] && [ "$pegas" -gt 0 ]
