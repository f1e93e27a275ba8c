/*
 * Describes the data types of a cargo document SOAP service and builds the interfaces that use
 * them. catalogue() merges tables of bare type names with fuller written-out declarations, and
 * family() turns the result into one shared set on first use. registerContracts() registers that
 * set, while buildCargoInterface() looks parameter types up in it to choose their namespace and
 * null handling. catalogueCounts() reads the registries back, so its figures depend on what has
 * been registered by then.
 */
#include "CargoContracts.h"
#include "soap/SoapNames.h"

namespace services::cargo {

using soap::TypeKind;

namespace {

// Ends in a slash, so that a dotted path can be appended directly.
constexpr QLatin1String kContractPrefix("http://schemas.datacontract.org/2004/07/");
// Must equal the namespace written in the ArrayOfint, ArrayOfstring and ArrayOfanyType entries
// below; if the two drift apart, catalogueCounts() leaves these arrays out.
constexpr QLatin1String kSerializationArrays("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
// Must equal the namespace of the StreamBody entry below for the same reason.
constexpr QLatin1String kMessage("http://schemas.microsoft.com/Message");

// Complex types by namespace path, and how many arrays each path has. The
// arrays are named ArrayOf + their item type; only those the written-out
// records and operations name are known.
struct PathCatalogue {
    // A dotted path without the common prefix; contractNamespace() turns it into the full
    // namespace. Entries for the same type in the other tables must spell it identically.
    const char* path;
    int arrays;
    // Names separated by spaces. In the enumeration table each word also carries a number after a
    // colon, which catalogue() splits off.
    const char* names;
};

// A name is unique only within its path: CTe, for example, stands under both Embarcador.CTe and
// WebService.CTe, and Filial under two paths as well. A lookup by name alone could therefore pick
// the wrong type. The order here is also the order in which catalogue() lists the complex types.
const PathCatalogue kComplexTypes[] = {
    {"Dominio.ObjetosDeValor", 1,
     "Cliente Empresa Filial Localidade Motorista"},
    {"Dominio.ObjetosDeValor.CTe", 1,
     "Observacao"},
    {"Dominio.ObjetosDeValor.Embarcador.CTe", 19,
     "ApoliceSeguro CTe CTeAnulacao CTeComplementar CTeSubstituicao DadosAverbacao "
     "DocumentoAnterior DocumentoAnteriorPapel Duplicata InformacaoCarga InformacaoModal "
     "ModalAereo ModalAereoManuseio ModalAquaviario ModalAquaviarioBalsa ModalAquaviarioContainer "
     "ModalAquaviarioContainerDocumento ModalDutoviario ModalFerroviario ModalFerroviarioFerrovia "
     "ModalMultimodal ModalMultimodalContainer ModalMultimodalContainerDocumento ModalRodoviario "
     "NFe NotaFiscal Observacao OutroDocumento ProdutoPerigoso QuantidadeCarga Seguradora Seguro "
     "TokenCte UnidadeMedida"},
    {"Dominio.ObjetosDeValor.Embarcador.Carga", 17,
     "AgrupamentoCarga Anexo Averbacao BlocoCarregamento CargaPedidoProduto Carregamento "
     "CarregamentoPreCarga CentroCusto Container Distribuicao DivisaoCapacidadeModeloVeicular "
     "Doca EDINotfis EmpresaResponsavel FaixaTemperatura FreteNegociado FreteNegociadoAprovador "
     "Funcionario ModeloVeicular Motorista MotoristaContato Navio Porto PropostaComercial "
     "Schedule TerminalPorto TipoCargaEmbarcador TipoContainer TipoDetalhe TipoOperacao "
     "Transbordo UnidadeDeMedida Viagem"},
    {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", 1,
     "BlocoCarregamento"},
    {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", 1,
     "CentroResultado ContaContabil"},
    {"Dominio.ObjetosDeValor.Embarcador.Documentos", 2,
     "Documentacao Protocolos"},
    {"Dominio.ObjetosDeValor.Embarcador.Escrituracao", 0,
     "RetornoIntegracaoPagamento"},
    {"Dominio.ObjetosDeValor.Embarcador.Filial", 0,
     "Filial"},
    {"Dominio.ObjetosDeValor.Embarcador.Financeiro", 0,
     "CentroResultado Justificativa PlanoDeConta"},
    {"Dominio.ObjetosDeValor.Embarcador.Frete", 1,
     "Componente ComponenteAdicional FreteRota FreteValor"},
    {"Dominio.ObjetosDeValor.Embarcador.Frota", 2,
     "Equipamento Marca Modelo Proprietario SegmentoVeiculo TecnologiaRastreador "
     "TipoComunicacaoRastreador Veiculo"},
    {"Dominio.ObjetosDeValor.Embarcador.ICMS", 0,
     "ICMS"},
    {"Dominio.ObjetosDeValor.Embarcador.ISS", 0,
     "ISS"},
    {"Dominio.ObjetosDeValor.Embarcador.Localidade", 0,
     "Endereco EnderecoDadosComplementares Pais Regiao"},
    {"Dominio.ObjetosDeValor.Embarcador.Logistica", 1,
     "Fronteira SubareaCliente"},
    {"Dominio.ObjetosDeValor.Embarcador.NFe", 7,
     "Canhoto CanhotoAvulso CanhotoNotaFiscal Lote NotaFiscal NotaFiscalChave "
     "NotaFiscalContabilizacao TokenNF Volume"},
    {"Dominio.ObjetosDeValor.Embarcador.Pedido", 5,
     "BlocosPedidosCarregamento CanalEntrega CanalVenda Deposito FinalidadeProduto LinhaSeparacao "
     "MarcaProduto Produto ProdutoDivisaoCapacidade RateioFreteProduto "
     "RateioFreteProdutoComponentes TipoEmbalagem"},
    {"Dominio.ObjetosDeValor.Embarcador.Pessoas", 1,
     "Banco Certificado DadosBancarios Empresa GrupoPessoa Pessoa"},
    {"Dominio.ObjetosDeValor.Embarcador.Produtos", 0,
     "EnderecoProduto"},
    {"Dominio.ObjetosDeValor.Embarcador.Usuarios", 0,
     "PerfilAcesso"},
    {"Dominio.ObjetosDeValor.MDFe", 2,
     "CIOT ValePedagio"},
    {"Dominio.ObjetosDeValor.WebService", 0,
     "InformacoesAdicionais MesoRegiao TipoDT TipoPercurso UnidadeNegocio"},
    {"Dominio.ObjetosDeValor.WebService.CTe", 11,
     "CCe CTe CTeAnterior CTeAnteriorNota CTeAverbacao CTeComplementar CTeFatura CampoCCe "
     "CamposCCe DadosCTes DadosDoMercante DocumentosCTe Faturas FaturasCTe "
     "RequestAnulacaoGerencial SituacaoCTe Titulo"},
    {"Dominio.ObjetosDeValor.WebService.Carga", 12,
     "AjusteDatasPedido Booking BookingContainer BookingContainerDetails BookingPortage "
     "BookingPortageCargoDetails BookingPortageFreight BookingPortageRoutingInformation "
     "BookingStatus BookingStatusAir BookingStatusMaritme Carga CargaAgrupadaAguardandoIntegracao "
     "CargaAtualizacaoRolagem CargaCancelamento CargaDocumentos CargaFilhaAguardandoIntegracao "
     "CargaIntegracao CargaIntegracaoCompleta CargaPreCalculoFrete "
     "CargaPreCalculoFreteDadosPedido CargaRotaFrete CargaSituacao CodigosIntegracao "
     "DadosTransporte DadosTransporteMaritimo Despachante EmbarqueContainer Especie InLand "
     "NavioViagem NotaFiscal Pedido PortoViagem PostagemCorreios PracaValePedagio Protocolos "
     "RetornoBooking ValePedagio ViaTransporte"},
    {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", 2,
     "Agrupador PedidoAgrupamento Roteirizacao"},
    {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", 2,
     "Carga Documento Pedido"},
    {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", 3,
     "CargaCancelamento EnvioCancelamentoAverbacaoCTe EnvioCancelamentoCTe EnvioCancelamentoCarga "
     "JustificativaCancelamento"},
    {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", 2,
     "Carregamento Pedido Produto"},
    {"Dominio.ObjetosDeValor.WebService.GestaoPatio", 1,
     "AtualizacaoStatusEtapa"},
    {"Dominio.ObjetosDeValor.WebService.MDFe", 1,
     "MDFe MDFeAquaviario MDFeManual ProtocoloMDFeManual"},
    {"Dominio.ObjetosDeValor.WebService.NFe", 1,
     "DadosNotaFiscal"},
    {"Dominio.ObjetosDeValor.WebService.Ocorrencia", 1,
     "Ocorrencia Pedido"},
    {"Dominio.ObjetosDeValor.WebService.Pedido", 3,
     "AlteracaoPedido Filiais Organizacao RetornoAlteracaoPedido"},
    {"Dominio.ObjetosDeValor.WebService.Rest", 2,
     "DocumentoTransporte Motorista Veiculo"},
};

// Each word must have the form name:number, because catalogue() reads the part after the colon
// without checking that it is there. TipoModal:7 gives the name TipoModal and the count 7. The
// values themselves come from kEnumerationValues for the types listed there; the others have a
// count and no values.
const PathCatalogue kEnumerations[] = {
    {"Dominio.Enumeradores", 0,
     "FormaAverbacaoCTE:2 IntegradoraAverbacao:6 OpcaoSimNao:3 StatusAverbacaoCTe:8 StatusCCe:5 "
     "StatusMDFe:13 TipoAmbiente:3 TipoAverbacaoCTe:2 TipoCTE:5 TipoCampoCCe:5 "
     "TipoCompraValePedagio:4 TipoDocumentoAnulacao:3 TipoDocumentoAverbacao:2 TipoDocumentoCTe:3 "
     "TipoImpressao:2 TipoPagamento:3 TipoPessoa:2 TipoPropostaFeeder:4 TipoProprietarioVeiculo:3 "
     "TipoRateioProdutos:3 TipoSeguro:6 TipoServico:8 TipoTomador:7 UnidadeMedida:7"},
    {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", 0,
     "AcondicionamentoCarga:6 ClassificacaoNFe:9 DiaSemana:7 DirecaoViagemMultimodal:5 "
     "Escolaridade:7 EstadoCivil:6 FerroviaResponsavel:2 FretePrepaid:3 IndicadorIE:3 "
     "IndicativoColetaEntrega:3 InformacaoManuseio:16 ModalPropostaMultimodal:5 "
     "ModalidadePagamentoFrete:4 ModeloNotaFiscal:2 ModoCompraValePedagioTarget:4 "
     "PagamentoMaritimo:4 ParametroRateioFormula:12 RegimeTributario:4 ResponsavelSeguro:2 "
     "RetornoSolicitacaoCancelamento:4 SeguradoraAverbacao:6 SituacaoAlteracaoPedido:4 "
     "SituacaoAverbacaoFechamento:4 SituacaoCTeSefaz:18 SituacaoCancelamentoCarga:14 "
     "SituacaoCanhoto:9 SituacaoCarga:17 SituacaoDigitalizacaoCanhoto:6 SituacaoDocumento:4 "
     "SituacaoFatura:9 SituacaoFilial:9 SituacaoNFeSefaz:3 SituacaoRetornoFreteRota:6 "
     "SituacaoTrackingDocumentacao:3 StatusEXP:8 StatusNfe:2 StatusPedidoEmbarcador:8 "
     "StatusTitulo:7 TipoArea:3 TipoCalculoCargaFracionada:3 TipoCancelamentoCarga:2 "
     "TipoCanhoto:5 TipoCarroceria:8 TipoCobrancaMultimodal:6 TipoComercial:9 "
     "TipoComponenteFrete:13 TipoContaBanco:4 TipoDocumentoRetorno:4 TipoEmbarcacao:56 "
     "TipoEmissaoCTeDocumentos:6 TipoFavorecidoCIOT:2 TipoFilial:3 TipoIMO:3 "
     "TipoInclusaoPedagioBaseCalculoICMS:3 TipoIntegracao:117 TipoModal:7 TipoModalMDFe:3 "
     "TipoModeloVeicularCarga:5 TipoMotorista:3 TipoNotaFiscalIntegrada:2 "
     "TipoOperacaoNotaFiscal:2 TipoOutroDocumento:3 TipoPagamentoCIOT:4 TipoParentesco:18 "
     "TipoPedido:3 TipoProbe:3 TipoPropostaMultimodal:9 TipoPropriedadeContainer:3 "
     "TipoPropriedadeVeiculo:2 TipoRodado:7 TipoServicoCarga:9 TipoServicoMultimodal:7 "
     "TipoTipoSubareaCliente:6 TipoTrackingDocumentacao:3 TipoTrafego:4 "
     "TipoUltimoPontoRoteirizacao:4 TipoVeiculo:2 UnidadeDeMedidaCTeAereo:5 UsoMaterial:4 Vazio:3"},
    {"Dominio.ObjetosDeValor.Enumerador", 0,
     "OrgaoEmissorRG:17"},
};

// The values written out, for the enumerations that operations and the CTe record use.
const TypeDecl kEnumerationValues[] = {
    {TypeKind::Enumeration, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoDocumentoRetorno",
     "Nenhum PDF XML Todos", 4},
    {TypeKind::Enumeration, "Dominio.Enumeradores", "FormaAverbacaoCTE",
     "Definitiva Provisoria", 2},
    {TypeKind::Enumeration, "Dominio.Enumeradores", "StatusMDFe",
     "Todos EmDigitacao Pendente Enviado Autorizado EmEncerramento Encerrado EmCancelamento "
     "Cancelado Rejeicao EmitidoContingencia AguardandoCompraValePedagio "
     "EventoInclusaoMotoristaEnviado", 13},
    {TypeKind::Enumeration, "Dominio.Enumeradores", "TipoCTE",
     "Todos Normal Complemento Anulacao Substituto", 5},
    {TypeKind::Enumeration, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoModal",
     "Todos Rodoviario Aereo Aquaviario Ferroviario Dutoviario Multimodal", 7},
    {TypeKind::Enumeration, "Dominio.Enumeradores", "TipoServico",
     "Normal SubContratacao Redespacho RedIntermediario ServVinculadoMultimodal "
     "TransporteDePessoas TransporteDeValores ExcessoDeBagagem", 8},
    {TypeKind::Enumeration, "Dominio.Enumeradores", "TipoTomador",
     "NaoInformado Remetente Expedidor Recebedor Destinatario Intermediario Outros", 7},
    {TypeKind::Enumeration, "Dominio.Enumeradores", "TipoPagamento",
     "Pago A_Pagar Outros", 3},
    {TypeKind::Enumeration, "Dominio.Enumeradores", "TipoAmbiente",
     "Nenhum Producao Homologacao", 3},
    {TypeKind::Enumeration, "Dominio.Enumeradores", "TipoImpressao",
     "Retrato Paisagem", 2},
    {TypeKind::Enumeration, "Dominio.Enumeradores", "OpcaoSimNao",
     "Nao Sim Todos", 3},
    {TypeKind::Enumeration, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "IndicadorIE",
     "ContribuinteICMS ContribuinteIsento NaoContribuinte", 3},
    {TypeKind::Enumeration, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoCTeSefaz",
     "Autorizada Cancelada Denegada Rejeitada Pendente Enviada Inutilizada EmDigitacao "
     "EmCancelamento EmInutilizacao Anulado AguardandoAssinatura AguardandoAssinaturaCancelamento "
     "AguardandoAssinaturaInutilizacao AguardandoEmissaoEmail AguardandoNFSe ContingenciaFSDA "
     "AnuladoGerencialmente", 18},
    {TypeKind::Enumeration, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoCarga",
     "NaLogistica Nova CalculoFrete AgTransportador AgNFe PendeciaDocumentos "
     "AgImpressaoDocumentos ProntoTransporte EmTransporte LiberadoPagamento Encerrada Cancelada "
     "AgIntegracao EmTransbordo Anulada Todas PermiteCTeManual", 17},
};

// Records, arrays and wrappers the contract writes out; the members of every
// other type are the remote service's and not declared here.
#define WS_CARGA "Dominio.ObjetosDeValor.WebService.Carga"
// These are macros because the preprocessor has to put the path inside longer string literals:
// adjacent literals are joined, as in the Objeto member of RetornoOfProtocolos, which a pointer
// constant could not do. They are undefined again right after the table.
#define WS_CTE "Dominio.ObjetosDeValor.WebService.CTe"
#define EMB_CTE "Dominio.ObjetosDeValor.Embarcador.CTe"
// An entry whose kind, path and name also occur in the tables above replaces the bare name there;
// the rest, such as arrays and wrappers, are appended to the catalogue. Members are written as
// name:type. Protocolos exists under two paths, Embarcador.Documentos and WebService.Carga, so the
// wrapper that refers to it from a third namespace adds the path after an @ sign.
const TypeDecl kWrittenOut[] = {
    {TypeKind::Complex, WS_CARGA, "Protocolos",
     "Destinatario:Pessoa ParametroIdentificacaoCliente:string RastreamentoPedido:string Remetente:Pessoa "
     "protocoloIntegracaoCarga:int protocoloIntegracaoPedido:int"},
    // The contract counts 70 members and writes out these 67.
    {TypeKind::Complex, EMB_CTE, "CTe",
     "CFOP:int CTeAnulacao:CTeAnulacao CTeComplementar:CTeComplementar "
     "CTeSubstituicao:CTeSubstituicao Chave:string ChaveCTEReferenciado:string "
     "ChaveCTeComplementado:string Codigo:int CodigoDuplicado:int "
     "Containers:ArrayOfModalAquaviarioContainer DataCancelamento:dateTime DataEmissao:dateTime "
     "Destinatario:Pessoa DetalhesRetira:string DocumentosAnteriores:ArrayOfDocumentoAnterior "
     "DocumentosAnterioresDePapel:ArrayOfDocumentoAnteriorPapel Duplicata:Duplicata "
     "Emitente:Empresa Expedidor:Pessoa IndicadorGlobalizado:OpcaoSimNao "
     "IndicadorIETomador:IndicadorIE InformacaoAdicionalContribuinte:string "
     "InformacaoAdicionalFisco:string InformacaoCarga:InformacaoCarga "
     "InformacaoModal:InformacaoModal LocalidadeFimPrestacao:Localidade "
     "LocalidadeInicioPrestacao:Localidade MensagemRetornoSefaz:string ModalAereo:ModalAereo "
     "ModalAquaviario:ModalAquaviario ModalDutoviario:ModalDutoviario "
     "ModalFerroviario:ModalFerroviario ModalMultimodal:ModalMultimodal "
     "ModalRodoviario:ModalRodoviario NFEs:ArrayOfNFe NaturezaOP:string "
     "NotasFiscais:ArrayOfNotaFiscal Numero:int NumeroPedido:string NumeroRomaneio:string "
     "NumeroViagem:string ObservacoesContribuinte:ArrayOfObservacao "
     "ObservacoesFisco:ArrayOfObservacao ObservacoesGeral:Observacao "
     "OutrosDocumentos:ArrayOfOutroDocumento PesoTotal:decimal "
     "ProdutosPerigosos:ArrayOfProdutoPerigoso Protocolo:string "
     "ProtocoloCancelamentoInutilizacao:string QuantidadesCarga:ArrayOfQuantidadeCarga "
     "Recebedor:Pessoa Remetente:Pessoa Retira:boolean Seguros:ArrayOfSeguro Serie:string "
     "SituacaoCTeSefaz:SituacaoCTeSefaz TipoAmbiente:TipoAmbiente TipoCTE:TipoCTE "
     "TipoImpressao:TipoImpressao TipoModal:TipoModal TipoPagamento:TipoPagamento "
     "TipoServico:TipoServico TipoTomador:TipoTomador Tomador:Pessoa ValorFrete:FreteValor "
     "Versao:string Xml:string ...",
     70},
    // The flat record that paged CT-e lists carry.
    {TypeKind::Complex, WS_CTE, "CTe", nullptr, 127},
    {TypeKind::Complex, "Dominio.ObjetosDeValor.Embarcador.Frete", "FreteValor",
     "ComponentesAdicionais:ArrayOfComponenteAdicional FreteFilialEmissora:decimal FreteProprio:decimal ICMS:ICMS "
     "ISS:ISS ValorAReceberSemImpostoIncluso:decimal ValorPrestacaoServico:decimal ValorTotalAReceber:decimal"},
    {TypeKind::Complex, "Dominio.ObjetosDeValor.Embarcador.NFe", "TokenNF",
     "AverbacaoNF:Averbacao TipoNotaFiscalIntegrada:TipoNotaFiscalIntegrada Token:string"},
    {TypeKind::Complex, EMB_CTE, "TokenCte", "Token:string"},
    {TypeKind::Complex, "Dominio.ObjetosDeValor.Embarcador.Carga", "FaixaTemperatura",
     "CodigoIntegracao:string Descricao:string"},

    {TypeKind::Array, EMB_CTE, "ArrayOfModalAquaviarioContainer", "ModalAquaviarioContainer"},
    {TypeKind::Array, EMB_CTE, "ArrayOfDocumentoAnterior", "DocumentoAnterior"},
    {TypeKind::Array, EMB_CTE, "ArrayOfDocumentoAnteriorPapel", "DocumentoAnteriorPapel"},
    {TypeKind::Array, EMB_CTE, "ArrayOfNFe", "NFe"},
    {TypeKind::Array, EMB_CTE, "ArrayOfNotaFiscal", "NotaFiscal"},
    {TypeKind::Array, EMB_CTE, "ArrayOfObservacao", "Observacao"},
    {TypeKind::Array, EMB_CTE, "ArrayOfOutroDocumento", "OutroDocumento"},
    {TypeKind::Array, EMB_CTE, "ArrayOfProdutoPerigoso", "ProdutoPerigoso"},
    {TypeKind::Array, EMB_CTE, "ArrayOfQuantidadeCarga", "QuantidadeCarga"},
    {TypeKind::Array, EMB_CTE, "ArrayOfSeguro", "Seguro"},
    {TypeKind::Array, "Dominio.ObjetosDeValor.Embarcador.Frete", "ArrayOfComponenteAdicional", "ComponenteAdicional"},
    {TypeKind::Array, "Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfTokenNF", "TokenNF"},
    {TypeKind::Array, WS_CARGA, "ArrayOfProtocolos", "Protocolos"},
    {TypeKind::Array, WS_CTE, "ArrayOfCTe", "CTe"},
    {TypeKind::Array, "http://schemas.microsoft.com/2003/10/Serialization/Arrays", "ArrayOfint", "int"},
    {TypeKind::Array, "http://schemas.microsoft.com/2003/10/Serialization/Arrays", "ArrayOfstring", "string"},
    {TypeKind::Array, "http://schemas.microsoft.com/2003/10/Serialization/Arrays", "ArrayOfanyType", "anyType"},
    {TypeKind::Simple, "http://schemas.microsoft.com/Message", "StreamBody", "base64Binary"},

    // Return wrappers and paged lists. A wrapped contract type adds a hash
    // suffix to the name; where the contract does not give it, it is not declared.
    {TypeKind::Complex, "SGT.WebService", "RetornoOfboolean",
     "CodigoMensagem:int DataRetorno:string Mensagem:string Objeto:boolean Status:boolean"},
    {TypeKind::Complex, "SGT.WebService", "RetornoOfstring",
     "CodigoMensagem:int DataRetorno:string Mensagem:string Objeto:string Status:boolean"},
    {TypeKind::Complex, "SGT.WebService", "RetornoOfProtocolos",
     "CodigoMensagem:int DataRetorno:string Mensagem:string Objeto:Protocolos@" WS_CARGA " Status:boolean", -1,
     SuffixNotDeclared},
    {TypeKind::Complex, "SGT.WebService", "PaginacaoOfProtocolos",
     "Itens:ArrayOfProtocolos NumeroTotalDeRegistro:int", -1, SuffixNotDeclared},
    {TypeKind::Complex, "SGT.WebService", "RetornoOfPaginacaoOfProtocolos",
     "CodigoMensagem:int DataRetorno:string Mensagem:string Objeto:PaginacaoOfProtocolos Status:boolean", -1,
     SuffixNotDeclared},
    {TypeKind::Complex, "SGT.WebService", "PaginacaoOfCTe", "Itens:ArrayOfCTe NumeroTotalDeRegistro:int", -1,
     SuffixNotDeclared},
    {TypeKind::Complex, "SGT.WebService", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "CodigoMensagem:int DataRetorno:string Mensagem:string Objeto:PaginacaoOfCTe Status:boolean"},
    // Which of the contract's Carga and NotaFiscal these wrap is not said.
    {TypeKind::Complex, "SGT.WebService", "RetornoOfCargaVQbIXuKl",
     "CodigoMensagem:int DataRetorno:string Mensagem:string Objeto:?Carga Status:boolean"},
    {TypeKind::Complex, "SGT.WebService", "PaginacaoOfNotaFiscal6G1AQy_Sx",
     "Itens:?ArrayOfNotaFiscal NumeroTotalDeRegistro:int"},
};
#undef WS_CARGA
#undef WS_CTE
#undef EMB_CTE

// The catalogue, with what is written out in place of the bare names.
std::vector<Declaration> catalogue()
{
    // A working list that shrinks: each entry that finds its bare name is moved out, so what
    // remains at the end is exactly what the name tables do not mention.
    std::vector<Declaration> details = declarations(kWrittenOut);
    // Converts the enumerations one at a time, as a range of length one, and takes the first
    // result; this needs declarations() to return at least one element for it.
    for (const TypeDecl& d : kEnumerationValues) details.push_back(declarations({&d, 1}).front());
    std::vector<Declaration> all;
    // Adds one type to the result, using the written-out version if there is one and the bare name
    // otherwise. It changes both lists by reference, so each call searches only the entries not
    // yet used.
    const auto take = [&](Declaration bare) {
        for (auto it = details.begin(); it != details.end(); ++it) {
            // Path, name and kind must all agree. With the name alone, the CTe record of one path
            // would take the members of the other. A written-out entry with a misspelt path
            // matches nothing: the bare type stays without its details and the entry is appended
            // as an additional type.
            if (it->path != bare.path || it->name != bare.name || it->kind != bare.kind) continue;
            // A count given in the written-out entry wins, and the one from the name table only
            // fills a gap. TipoModal has 7 in its own entry and keeps that; an enumeration entry
            // without a count would take the number after the colon.
            if (bare.count >= 0 && it->count < 0) it->count = bare.count;
            // Copied before the erase below, which destroys the element. That erase also
            // invalidates the iterator, so the function must return at once and not continue the
            // loop.
            all.push_back(*it);
            details.erase(it);
            return;
        }
        // Nothing more is known about this type, so it goes in by name, with a count where the
        // table gave one.
        all.push_back(bare);
    };
    for (const PathCatalogue& p : kComplexTypes)
        for (const QString& name : words(p.names)) take({TypeKind::Complex, QString::fromUtf8(p.path), name, nullptr});
    // Enumerations follow all complex types. Both passes draw on the same working list, and the
    // kind test keeps a record from being taken for an enumeration of the same name.
    for (const PathCatalogue& p : kEnumerations)
        for (const QString& entry : words(p.names)) {
            // For example, "StatusMDFe:13" becomes the parts "StatusMDFe" and "13". toInt() gives
            // 0 for text that is not a number, and 0 would then count as a known count, since the
            // merge treats only negative values as absent.
            const QStringList parts = entry.split(QLatin1Char(':'));
            take({TypeKind::Enumeration, QString::fromUtf8(p.path), parts[0], nullptr, parts[1].toInt()});
        }
    // What is left are the arrays, the wrappers and the standard types.
    all.insert(all.end(), details.begin(), details.end());
    return all;
}

// Covers the return wrappers too, because their path is expanded with the same prefix. The
// serialization arrays and the message namespace do not start with it and are tested separately.
bool isDataContract(const QString& ns) { return ns.startsWith(kContractPrefix); }

}  // namespace

// The return wrappers and paged lists in kWrittenOut repeat this path as a literal. The two must
// stay the same, or results would be given a namespace in which those wrappers are not declared,
// and the wrapper counts would drop to zero.
const char* const kReturnPath = "SGT.WebService";

QString contractNamespace(const QString& path)
{
    // A value containing "://" is already a full namespace and passes unchanged, as for the
    // serialization arrays. A dotted path such as SGT.WebService gets the common prefix. Applying
    // the function to its own result therefore changes nothing.
    return path.contains(QLatin1String("://")) ? path : kContractPrefix + path;
}

const TypeFamily& family()
{
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held. C++ guarantees that the initialisation runs once, even if several threads arrive
    // together, and building on demand avoids depending on the order in which static objects of
    // different source files are set up.
    static const TypeFamily cargo(contractNamespace, catalogue());
    return cargo;
}

// catalogueCounts() reads the shared registry and not this family directly, so it sees these types
// only once they are registered.
void registerContracts() { family().registerTypes(); }

soap::Interface buildCargoInterface(const InterfaceDecl& decl)
{
    const TypeFamily& types = family();
    const QString returnNs = contractNamespace(QString::fromLatin1(kReturnPath));
    // Decides for each parameter which namespace its content belongs to and whether it may be nil.
    // It captures the family by reference, which stays valid because the family lives as long as
    // the program.
    const ParameterRule parameterRule = [&types](const QString& name, const soap::TypeRef& type) {
        soap::Parameter p{name, type, {}, {}, {}};
        const soap::RemotableType* t = types.find(type);
        // A type the family does not contain has no contract namespace to give, so the parameter
        // is only marked nillable and its namespace and item name stay empty.
        if (!t) {
            p.flags = soap::ElementFlag::Nillable;
            return p;
        }
        p.elementNamespace = t->ns;
        // Records and arrays may be nil. Enumerations and simple types keep the default flags: a
        // TipoDocumentoRetorno parameter gets its namespace but is not marked nillable.
        if (t->kind == TypeKind::Complex || t->kind == TypeKind::Array) p.flags = soap::ElementFlag::Nillable;
        // Only arrays have an element name for their items. For other parameters the field stays
        // empty, and catalogueCounts() relies on that to tell them apart.
        if (t->kind == TypeKind::Array) p.arrayItemName = t->itemElement;
        return p;
    };
    // Names the result element after the operation, so an operation called Buscar returns
    // BuscarResult. It captures returnNs, a local variable, by reference, so the rule must be used
    // up inside the buildInterface call below and not be kept for later.
    const ResultRule resultRule = [&returnNs](soap::Operation& op) {
        op.returnElement = op.name + QStringLiteral("Result");
        op.returnNamespace = returnNs;
        // The result may be missing altogether or be present and nil, so both flags are combined.
        op.returnFlags = soap::ElementFlag::Optional | soap::ElementFlag::Nillable;
    };
    return buildInterface(decl, types, parameterRule, resultRule);
}

// Pairs a fixed figure for each group with the number found in the registries now. It compares
// nothing itself; a difference shows only to whoever reads the rows.
std::vector<CatalogueCount> catalogueCounts()
{
    // The wrapper and page counters are subsets of the complex types, so the rows must not be
    // added together.
    int complex = 0, arrays = 0, enumerations = 0, returns = 0, pages = 0, itemNames = 0;
    const QString returnNs = contractNamespace(QString::fromLatin1(kReturnPath));
    // The registry is shared by the whole process and may hold types of other services, hence the
    // namespace filter below.
    for (const soap::RemotableType& t : soap::RemotableTypeRegistry::instance().types()) {
        // This local variable hides the function family() inside the loop, so the function cannot
        // be called by its plain name here.
        const bool family = isDataContract(t.ns) || t.ns == kSerializationArrays || t.ns == kMessage;
        if (!family) continue;
        // A simple type such as StreamBody passes the filter but falls under none of the kinds
        // counted here.
        if (t.kind == TypeKind::Complex) ++complex;
        if (t.kind == TypeKind::Array) ++arrays;
        if (t.kind == TypeKind::Enumeration) ++enumerations;
        // The test looks at the start of the name, so RetornoOfPaginacaoOfProtocolos counts as a
        // return wrapper and not also as a page. PaginacaoOfProtocolos counts only in the next
        // line.
        if (t.ns == returnNs && t.name.startsWith(QLatin1String("RetornoOf"))) ++returns;
        if (t.ns == returnNs && t.name.startsWith(QLatin1String("PaginacaoOf"))) ++pages;
        // A member has an item element name only if it is array-typed, so each non-empty name adds
        // one.
        for (const soap::Member& m : t.members) itemNames += m.itemElement.isEmpty() ? 0 : 1;
    }
    // Parameters add to the same total as the members above. An interface not yet registered is
    // skipped without an error, so calling this too early gives a smaller number rather than a
    // failure.
    for (const char* name : {"ICargas", "INFe", "ICTe", "IMDFe"})
        if (const soap::Interface* i = soap::InvokableRegistry::instance().find(QLatin1String(name)))
            for (const soap::Operation& op : i->operations)
                for (const soap::Parameter& p : op.parameters) itemNames += p.arrayItemName.isEmpty() ? 0 : 1;
    // Pedido and Stage of the customer-specific REST path are named, but not
    // the path, so they are not registered.
    return {
        {QStringLiteral("cargo-integration complex types"), 295, complex},
        {QStringLiteral("  of them RetornoOf wrappers"), 49, returns},
        {QStringLiteral("  of them PaginacaoOf lists"), 19, pages},
        {QStringLiteral("cargo-integration array types"), 109, arrays},
        {QStringLiteral("cargo-integration enumerations"), 105, enumerations},
        {QStringLiteral("array item names of array-typed members and parameters"), 230, itemNames},
    };
}

}  // namespace services::cargo
