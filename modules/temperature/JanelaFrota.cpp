#include "JanelaFrota.h"
#include "framework/C_Form5.h"
#include "grid/CxGridTableView.h"
#include "reports/ListingColumns.h"
#include "reports/U_Listagem5.h"
#include "ui/Menu.h"
#include "ui/SpeedButton.h"
#include <algorithm>
#include <memory>

namespace JanelaFrota {

TSpeedButton* botao(TF_Single_Form5* form, const QString& nome, const QString& legenda, const QString& dica,
                    const QString& figura, int largura)
{
    auto* b = new TSpeedButton(form, nome, form->ToolBar1);
    makeToolStripButton(b, 0, legenda, dica, figura);
    b->resize(std::max(largura, b->sizeHint().width()), b->height());
    b->ShowHint = true;
    return b;
}

TMenuItem* itemDeMenu(TF_Single_Form5* form, const QString& nome, const QString& legenda,
                      const QKeySequence& atalho, TSpeedButton* botao)
{
    auto* item = new TMenuItem(form, nome, form->PopupMenu3);
    item->setCaption(legenda);
    item->setShortCut(atalho);
    item->OnClick = [botao](QObject*) { botao->Click(); };
    return item;
}

TcxGridDBColumn* coluna(QObject* owner, TcxGridDBTableView* view, const QString& campo, const QString& titulo,
                        int largura)
{
    auto* c = new TcxGridDBColumn(owner, view->objectName() + campo, view);
    c->setCaption(titulo);
    c->setFieldName(campo);
    c->setWidth(largura);
    c->HeaderAlignmentHorz = Qt::AlignHCenter;
    return c;
}

std::unique_ptr<TF_Listagem5> listagemDaGrade(TcxGridDBTableView* view, const QString& titulo, const QString& cabecalho)
{
    auto listagem = std::make_unique<TF_Listagem5>();
    listagem->setDataSet(listingDataSet(*view));
    for (const ListingColumn& c : listingColumns(*view)) {
        const TcxGridDBColumn* coluna = view->GetColumnByFieldName(c.fieldName);
        if (coluna && coluna->isImageColumn()) continue;
        listagem->AddColumn(c);
    }
    listagem->QRLabel1->caption = titulo;
    auto& banda = listagem->QuickRep.addBand(vorel::report::BandKind::Title, QStringLiteral("TitleBand1"), 24);
    auto& linha = banda.add<vorel::report::ReportLabel>(QStringLiteral("QRLabelCabecalho"));
    linha.caption = cabecalho;
    linha.left = 1, linha.top = 4, linha.width = listagem->QuickRep.bandWidth() - 2;
    linha.font.pointSize = 9.75;
    linha.font.bold = true;
    return listagem;
}


}  // namespace JanelaFrota
