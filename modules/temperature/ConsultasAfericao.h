#pragma once
#include <QString>

// The look-up and check statements of the measurement forms, in the
// server's dialect.
namespace ConsultasAfericao {

// Active vehicles by plate.
QString pesquisaPlaca();
// Vehicles not written off, with their lock state.
QString pesquisaEquipamento();
QString pesquisaMotorista();
QString pesquisaTransportadora();
// One vehicle that exists, is not written off and has an owner row;
// parameter :veiculo. Columns codigo_equipamento, descricao_veiculo.
QString checaEquipamento();

// The plate check's field of VOREL_FRO.EQUIPAMENTO and its key column.
inline const QString TabelaEquipamento = QStringLiteral("VOREL_FRO.EQUIPAMENTO");
inline const QString DescricaoEquipamento =
    QStringLiteral("SUBSTR(VOREL_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO),1,30)");

}  // namespace ConsultasAfericao
