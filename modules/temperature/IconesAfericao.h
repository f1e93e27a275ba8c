#pragma once
#include <QPixmap>

// The list's 16 x 16 status pictures, in the order of its image list.
namespace IconesAfericao {

enum Icone { TrianguloVermelho = 0, TrianguloAmarelo = 1, VistoVerde = 2 };

QPixmap desenha(Icone icone, int lado = 16);

}  // namespace IconesAfericao
