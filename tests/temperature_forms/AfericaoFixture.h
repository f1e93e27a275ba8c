#pragma once
#include "ModalWindows.h"
#include "TestDatabase.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "modules/temperature/U_AfericaoTemperaturaVeicular.h"
#include "modules/temperature/U_AfericaoTemperaturaVeicularDetalhe.h"
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable texts in failure messages instead of UTF-16 code units.
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }
inline void PrintTo(const QStringList& textos, std::ostream* os) { *os << '{' << textos.join(" | ").toStdString() << '}'; }

class QAbstractButton;
class QWidget;
class TDBEdit;

TestDatabase& server();

// Focus into the edit, its text replaced by typing.
void digita(QWidget* edit, const QString& texto);
void clica(QAbstractButton* botao);
// Focus into the edit, its text selected and deleted as a user would.
void apaga(QWidget* edit);

// The demo database as shipped, the list opened on Database1 as `usuario`,
// the shared lookup dialog in place.
class Afericao : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // `empresa`: the session's company (the host's DEFAULT COMPANY).
    void abre(const QString& usuario = "vorel_admin", int empresa = 1);
    TF_AfericaoTemperaturaVeicularDetalhe* detalhe() const { return form->F_AfericaoTemperaturaVeicularDetalhe; }

    // Read on a connection of its own, so only what was committed shows.
    QVariant valor(const QString& sql) const;
    QVariant campo(const QString& nome) const;
    // The lookup dialog that `abre` brings up picks the row whose first column is `chave`.
    void escolheNaPesquisa(const std::function<void()>& abre, const QVariant& chave);

    int idioma = 1;  // the host's LANGUAGE: 1 Portuguese, 2 Spanish, 3 English
    std::unique_ptr<TDataModule_Library> modulo;
    std::unique_ptr<TDatabase> verifica;
    TF_AfericaoTemperaturaVeicular* form = nullptr;
    QStringList erros;      // what reached the exception hook
    QStringList mensagens;  // the message boxes shown
    std::function<int(const QString&)> resposta;
};
