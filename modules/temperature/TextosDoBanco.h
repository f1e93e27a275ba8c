#pragma once
#include <QString>

// The texts the module's statements write in Portuguese (verdicts, body types,
// due states, expected ranges and deviations), in the user's language: the
// library's catalogue under the context "TextosDoBanco". A text it does not
// know, a name or a plate, comes back as it is.
QString traduzTextoDoBanco(const QString& texto);
