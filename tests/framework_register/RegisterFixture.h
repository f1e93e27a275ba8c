#pragma once
#include "Cores.h"
#include "ModalWindows.h"
#include "TestDatabase.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class QWidget;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

TestDatabase& server();

// A key pressed in `controle` as a person would: its window active, the focus in it.
void tecla(QWidget* controle, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

// public.cor with three colours (the third one used by a car, so it cannot
// be deleted) and the demo users' rights as shipped; the register opened on
// Database1 as `usuario`.
class Register : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Connects as `usuario` and shows the register (non-modal); `antes`
    // runs between creation and show.
    void abre(const QString& usuario = "vorel_admin", const std::function<void(TF_Cores*)>& antes = {});
    void fecha();

    // What the table holds now ("1:Azul,2:Verde"), read on a connection of its own.
    QString linhas() const;
    QVariant valor(const QString& sql) const;
    // The values of MainTable's field `coluna` in row order.
    QStringList coluna(int coluna) const;

    std::unique_ptr<TDataModule_Library> modulo;
    std::unique_ptr<TDatabase> verifica;
    TF_Cores* form = nullptr;
    QStringList erros;      // what reached the exception hook
    QStringList perguntas;  // the message boxes shown
    std::function<int(const QString&)> resposta;
};
