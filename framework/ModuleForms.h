#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

// The measurement list form is made by its own folder: it registers how to
// create one (through Application()->CreateForm, owned by the given owner)
// when the library loads, e.g.
//   static const bool registered = (RegisterListFormFactory([](QObject* owner) -> QWidget* {
//       return Application()->CreateForm<TF_AfericaoTemperaturaVeicular>(owner); }), true);
// Without a registration the module cannot be opened.
using ListFormFactory = std::function<QWidget*(QObject* owner)>;
void RegisterListFormFactory(ListFormFactory factory);
const ListFormFactory& RegisteredListFormFactory();

// The list form the last Ex_F_AfericaoTemperaturaVeicular created.
extern QPointer<QWidget> F_AfericaoTemperaturaVeicular;
