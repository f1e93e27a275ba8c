/*
 * Turns SQL with named markers into numbered placeholders and keeps the parameter objects that
 * supply their values. parseStatement makes one pass over the text, tracking quotes and comments,
 * and lists the distinct names; rebuild then makes one parameter per name in that order. Position
 * n-1 in the list therefore belongs to $n, and names match without regard to case throughout.
 */
#include "Params.h"
#include "Errors.h"

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

}  // namespace

ParsedStatement parseStatement(const QString& text)
{
    ParsedStatement parsed;
    QString out;
    out.reserve(text.size() + 16);
    bool blockComment = false, lineComment = false;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        // Quotes open a literal only outside comments; otherwise the apostrophe in "-- don't"
        // would swallow the markers after it.
        if (!blockComment && !lineComment && (c == '\'' || c == '"')) {
            // A quoted literal or identifier is copied whole; a doubled quote
            // inside it is part of it.
            int j = i + 1;
            while (j < n) {
                if (text[j] == c) {
                    // Both quotes are skipped together, so 'it''s :x' stays one literal and its :x
                    // is not a marker.
                    if (j + 1 < n && text[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            // For an unclosed quote j has reached n; mid stops at the end of the text and the
            // outer loop finishes.
            out += text.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (!blockComment && !lineComment && c == '/' && next == '*') { blockComment = true; out += "/*"; ++i; continue; }
        if (blockComment && c == '*' && next == '/') { blockComment = false; out += "*/"; ++i; continue; }
        if (!blockComment && !lineComment && c == '-' && next == '-') { lineComment = true; out += "--"; ++i; continue; }
        if (lineComment && c == '\n') lineComment = false;
        if (c == ':') {
            // Tested before the marker rule, so the second colon never starts a name: "a::::int"
            // is sent as "a::int".
            if (next == ':') { out += ':'; ++i; continue; }
            if (!next.isNull() && isNameChar(next)) {
                int j = i + 1;
                while (j < n && isNameChar(text[j])) ++j;
                const QString name = text.mid(i + 1, j - i - 1);
                int index = -1;
                for (int k = 0; k < parsed.names.size(); ++k)
                    if (parsed.names[k].compare(name, Qt::CaseInsensitive) == 0) { index = k; break; }
                const bool commented = blockComment || lineComment;
                if (index < 0) {
                    parsed.names.append(name);
                    parsed.onlyInComments.push_back(commented);
                    index = int(parsed.names.size()) - 1;
                } else if (!commented) {
                    // One use outside comments is enough to clear the flag, even when the name was
                    // first seen inside one.
                    parsed.onlyInComments[index] = false;
                }
                // ":id, :x, :ID" becomes "$1, $2, $1".
                out += '$' + QString::number(index + 1);
                i = j - 1;
                continue;
            }
        }
        out += c;
    }
    parsed.serverText = out.toUtf8();
    return parsed;
}

TParam* TParams::FindParam(const QString& name) const
{
    for (const auto& param : items_)
        if (param->Name().compare(name, Qt::CaseInsensitive) == 0) return param.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const
{
    if (TParam* param = FindParam(name)) return *param;
    throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name).toStdString());
}

void TParams::rebuild(const QStringList& names)
{
    std::vector<std::unique_ptr<TParam>> next;
    for (const QString& name : names) {
        // Entries already moved out are null, hence the test of p before its name is read. Moving
        // the pointer keeps the same TParam object, so references to a kept parameter stay valid;
        // those to dropped names do not.
        auto kept = std::find_if(items_.begin(), items_.end(), [&](const auto& p) {
            return p && p->Name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (kept != items_.end()) next.push_back(std::move(*kept));
        else next.push_back(std::make_unique<TParam>(name));
    }
    items_ = std::move(next);
}

void TParams::AssignValues(const TParams& source)
{
    // Parameters the source lacks keep their type and value, and names found only in the source
    // are ignored.
    for (const auto& param : items_)
        if (const TParam* from = source.FindParam(param->Name())) {
            param->setDataType(from->DataType());
            param->setValue(from->Value());
        }
}
