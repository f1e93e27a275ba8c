/*
 * Supplies fixed SELECT texts for looking up plates, vehicles, drivers and carriers, and for
 * checking one vehicle. Nothing is run here, and only checaEquipamento needs a parameter bound.
 * The quoted aliases in the look-ups keep their accents and case as result column names.
 */
#include "ConsultasAfericao.h"

namespace ConsultasAfericao {

// The left joins keep vehicles that have no parameter or driver row, and DISTINCT folds the
// repeats when several parameter rows match one vehicle.
QString pesquisaPlaca()
{
    // The plate as stored: the plate check looks it up as it comes back.
    return QStringLiteral(R"SQL(SELECT DISTINCT E.NUMERO_PLACA "Placa",
       SUBSTR(VOREL_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento),1,30) "Descrição"
  FROM VOREL_FRO.equipamento e
       LEFT JOIN vorel_ven.parametro_equipamento p ON e.codigo_equipamento = p.codigo_equipamento
       LEFT JOIN vorel_rh.funcionario f ON p.codigo_motorista = f.codigo_funcionario
 WHERE e.ATIVO_INATIVO = 'A')SQL");
}

// Any state other than 'D', null included, reads as Bloqueado.
QString pesquisaEquipamento()
{
    return QStringLiteral(R"SQL(select /*PRG#9113*/ e.codigo_equipamento "Código",
       substr(vorel_fro.descricao_equipamento(e.codigo_equipamento),01,30) "Descrição",
       e.numero_placa "Placa" ,
       case e.situacao_bloqueio when 'D' then 'Desbloqueado' else 'Bloqueado' end "Situação"
  from vorel_fro.equipamento e
 where e.data_baixa is null
 order by e.codigo_equipamento)SQL");
}

QString pesquisaMotorista()
{
    return QStringLiteral(R"SQL(SELECT FUN.CODIGO_FUNCIONARIO "Código", FUN.NOME "Nome"
  FROM VOREL_RH.V_FUNCIONARIO_ATIVO FUN
 ORDER BY NOME)SQL");
}

QString pesquisaTransportadora()
{
    return QStringLiteral(R"SQL(SELECT T.SEQUENCIAL_TRANSPORTADORA "Código" , T.RAZAO_SOCIAL "Razão Social" , T.CGC "CNPJ"
  FROM VOREL_VEN.TRANSPORTADORA T
 order by T.RAZAO_SOCIAL)SQL");
}

// A written-off vehicle or one without an owner yields no row. The left join removes nothing,
// though carriers sharing one cgc would repeat the row.
QString checaEquipamento()
{
    return QStringLiteral(R"SQL(select e.codigo_equipamento,
       substr(vorel_fro.descricao_equipamento(e.codigo_equipamento),01,30) descricao_veiculo
  from vorel_fro.equipamento e
       join vorel_fro.proprietario p on e.codigo_proprietario = p.codigo_proprietario
       left join vorel_ven.transportadora t on p.cnpj_cpf = t.cgc
 where e.data_baixa is null
   and e.codigo_equipamento = :veiculo)SQL");
}

}  // namespace ConsultasAfericao
