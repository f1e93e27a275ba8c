/*
 * Small text rules for rewriting SQL statements, and the switch that turns marked optional
 * sections on and off. The switch works on a copy of the statement: for each name it converts one
 * section at a time until none is left in the old form, then puts the whole text back into the
 * query.
 */
#include "SqlSections.h"
#include "db/Params.h"
#include "db/Query.h"

namespace SecoesSql {

bool ehLinhaDeMarca(const QString& linha, const QString& marca)
{
    return linha.trimmed() == marca;
}

int ultimaLinhaCom(const QStringList& linhas, const QString& marca)
{
    for (int i = int(linhas.size()) - 1; i > 0; --i)
        if (ehLinhaDeMarca(linhas.at(i), marca)) return i;
    return 0;
}

bool temCaractereDeControle(const QString& valor)
{
    for (const QChar c : valor) {
        // A tab is Other_Control too, so a value containing one is reported like a line break.
        const QChar::Category categoria = c.category();
        if (categoria == QChar::Other_Control || categoria == QChar::Separator_Line
            || categoria == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

QString parametroLivre(const QStringList& linhas, const QString& base)
{
    QString texto;
    // The line break keeps words apart: ":A" followed by "AND" would otherwise read as a parameter
    // named AAND.
    for (const QString& linha : linhas) texto += linha + QLatin1Char('\n');
    const QStringList usados = parseStatement(texto).names;
    QString nome = base;
    // With FILTRO and filtro_2 in use, base FILTRO gives FILTRO_3.
    for (int n = 2; usados.contains(nome, Qt::CaseInsensitive); ++n) nome = base + QLatin1Char('_') + QString::number(n);
    return nome;
}

QString nomeCitado(const QString& nome)
{
    QString dobrado = nome;
    dobrado.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + dobrado + QLatin1Char('"');
}

// Cuts only code units up to the space, so a no-break space stays, unlike with QString::trimmed().
QString apara(const QString& texto)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= ' ') ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= ' ') --fim;
    return texto.mid(inicio, fim - inicio);
}

}  // namespace SecoesSql

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo)
{
    // Qt's replace: left to right, non-overlapping, the replacement never rescanned.
    if (antigo.isEmpty()) return texto;
    return QString(texto).replace(antigo, novo, Qt::CaseSensitive);
}

namespace {

// One pass over the text for one name; returns false when no section is left
// in the form being replaced.
bool alternaUmTrecho(QString& texto, const QString& inicio, const QString& fim, const QString& novoInicio,
                     const QString& novoFim, bool ligar)
{
    const qsizetype posInicio = texto.indexOf(inicio, 0, Qt::CaseSensitive);
    if (posInicio < 0) return false;
    // The end is looked for from the start on: a stray end marker ahead of the
    // start would otherwise give a section of negative length.
    const qsizetype posFim = texto.indexOf(fim, posInicio, Qt::CaseSensitive);
    // A section without its end marker stays as it is and ends the caller's loop for that name.
    if (posFim < 0) return false;
    const qsizetype depois = posFim + fim.size();

    QString trecho = texto.mid(posInicio, depois - posInicio);
    trecho = SubstituiTexto(trecho, inicio, novoInicio);
    trecho = SubstituiTexto(trecho, fim, novoFim);
    // Every colon is doubled, not just those of parameters, so the way back restores the text: a
    // cast "::" becomes "::::" when switched off and "::" again when switched on.
    trecho = ligar ? SubstituiTexto(trecho, "::", ":") : SubstituiTexto(trecho, ":", "::");
    texto = texto.left(posInicio) + trecho + texto.mid(depois);
    return true;
}

}  // namespace

void AlternaTrechosSQL(TQuery& query, const QStringList& nomes, bool ligar)
{
    QString texto = query.SQL.Text();
    for (const QString& nome : nomes) {
        const QString inicioLigado = "/*" + nome + "(I)*/";
        const QString fimLigado = "/*" + nome + "(F)*/";
        const QString inicioDesligado = "/*" + nome + "(R)";
        const QString fimDesligado = nome + "(R)*/";
        if (ligar) {
            // The loop ends because each pass rewrites the start marker it found into the other
            // form.
            while (alternaUmTrecho(texto, inicioDesligado, fimDesligado, inicioLigado, fimLigado, true)) {}
        } else {
            while (alternaUmTrecho(texto, inicioLigado, fimLigado, inicioDesligado, fimDesligado, false)) {}
        }
    }
    query.SQL.setText(texto);
}
