// Where vorel-afericao writes and what it writes there, on a clone of the demo
// database: files of every kind, as root and as a plain user; the standard output
// that cannot be written; times in any zone; every digit of a number; stored text
// that tries to pass for structure.
#include "AmbienteFerramenta.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Query.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

// Two accounts of no one: the plain user who runs the tool, and the owner of a
// file that is not his.
constexpr uid_t kUsuario = 54321;
constexpr uid_t kOutro = 54322;
constexpr gid_t kGrupoDoOutro = 54323;

struct Saida {
    int status = -1;
    QByteArray out, err;
};

struct Execucao {
    QStringList argumentos;
    QProcessEnvironment extra = {};
    std::function<void()> noFilho = {};  // in the tool's process, before it starts
    QString saidaPadrao = {};            // a file as the standard output
    QString home = {};                   // the settings-free home, when not the suite's
};

bool ehRoot() { return geteuid() == 0; }

// The path's own kind, not its link's target's.
char tipo(const QString& caminho)
{
    struct stat s {};
    if (::lstat(QFile::encodeName(caminho).constData(), &s) != 0) return '-';
    if (S_ISREG(s.st_mode)) return 'f';
    if (S_ISCHR(s.st_mode)) return 'c';
    if (S_ISFIFO(s.st_mode)) return 'p';
    if (S_ISSOCK(s.st_mode)) return 's';
    if (S_ISLNK(s.st_mode)) return 'l';
    if (S_ISDIR(s.st_mode)) return 'd';
    return '?';
}

struct stat estado(const QString& caminho)
{
    struct stat s {};
    ::stat(QFile::encodeName(caminho).constData(), &s);
    return s;
}

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& bytes, mode_t modo, uid_t dono = geteuid(), gid_t grupo = getegid())
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    ASSERT_EQ(::chown(QFile::encodeName(caminho).constData(), dono, grupo), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), modo), 0);
}

// The reader at the other end of a FIFO while the tool runs: it reads whatever
// comes until told the tool has ended, so a tool that never opens the FIFO (a
// fault that replaced it by a file) fails the test instead of hanging it.
class LeitorFifo {
public:
    explicit LeitorFifo(const QString& caminho)
    {
        fd_ = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        leitor_ = std::thread([this] {
            char buffer[65536];
            for (;;) {
                pollfd p{fd_, POLLIN, 0};
                ::poll(&p, 1, 50);
                const ssize_t n = ::read(fd_, buffer, sizeof buffer);
                if (n > 0) lido_.append(buffer, n);
                else if (fim_) return;
            }
        });
    }
    QByteArray termina()
    {
        fim_ = true;
        leitor_.join();
        ::close(fd_);
        return lido_;
    }

private:
    int fd_ = -1;
    std::atomic<bool> fim_{false};
    QByteArray lido_;
    std::thread leitor_;
};

// The test server's socket is its owner's alone: a plain user reaches it through
// this relay, a socket in a folder he may enter that passes every byte on.
class Retransmissor {
public:
    explicit Retransmissor(const QString& servidor) : servidor_(servidor + "/.s.PGSQL.5432")
    {
        ::chmod(QFile::encodeName(pasta_.path()).constData(), 0755);
        escuta_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un endereco = enderecoDe(pasta_.filePath(".s.PGSQL.5432"));
        if (::bind(escuta_, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) != 0 || ::listen(escuta_, 8) != 0)
            throw std::runtime_error("relay: cannot listen");
        ::chmod(endereco.sun_path, 0777);
        aceita_ = std::thread([this] {
            for (;;) {
                const int cliente = ::accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
                if (cliente < 0 || parar_) {
                    if (cliente >= 0) ::close(cliente);
                    return;
                }
                const int servidor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const sockaddr_un destino = enderecoDe(servidor_);
                if (::connect(servidor, reinterpret_cast<const sockaddr*>(&destino), sizeof destino) != 0) {
                    ::close(cliente);
                    ::close(servidor);
                    continue;
                }
                std::thread([cliente, servidor] { passa(cliente, servidor); }).detach();
            }
        });
    }
    ~Retransmissor()
    {
        parar_ = true;
        ::shutdown(escuta_, SHUT_RDWR);
        aceita_.join();
        ::close(escuta_);
    }
    QString pasta() const { return pasta_.path(); }

private:
    static sockaddr_un enderecoDe(const QString& caminho)
    {
        sockaddr_un a {};
        a.sun_family = AF_UNIX;
        qstrncpy(a.sun_path, QFile::encodeName(caminho).constData(), sizeof a.sun_path);
        return a;
    }
    // Both ways until either side closes.
    static void passa(int a, int b)
    {
        char buffer[65536];
        pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
        for (bool aberto = true; aberto && ::poll(fds, 2, -1) > 0;) {
            for (int i = 0; i < 2 && aberto; ++i) {
                if (!fds[i].revents) continue;
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                aberto = n > 0 && ::write(fds[1 - i].fd, buffer, size_t(n)) == n;
            }
        }
        ::close(a);
        ::close(b);
    }
    QTemporaryDir pasta_;
    QString servidor_;
    int escuta_ = -1;
    std::atomic<bool> parar_{false};
    std::thread aceita_;
};

}  // namespace

class SaidaFerramenta : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new TestDatabase;
        home = new QTemporaryDir;
    }
    static void TearDownTestSuite()
    {
        delete home;
        delete server;
    }
    void SetUp() override
    {
        check.DatabaseName = "Check";
        check.setParams({"SERVER NAME=" + server->conninfo("postgres")});
    }

    static Saida run(const Execucao& e)
    {
        QProcess process;
        if (e.noFilho) process.setChildProcessModifier(e.noFilho);
        QProcessEnvironment env = ambienteDaFerramenta(*home);
        if (!e.home.isEmpty()) {
            env.insert("HOME", e.home);
            env.insert("XDG_RUNTIME_DIR", e.home);
            env.insert("VOREL_SETTINGS", e.home + "/vorel.ini");
        }
        for (const QString& key : e.extra.keys()) env.insert(key, e.extra.value(key));
        process.setProcessEnvironment(env);
        if (!e.saidaPadrao.isEmpty()) process.setStandardOutputFile(e.saidaPadrao);
        process.start(VOREL_AFERICAO, e.argumentos);
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            return {-2, {}, "still running"};
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    QVariant valor(const QString& sql)
    {
        TQuery q;
        q.DatabaseName = "Check";
        q.SQL.setText(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
    }
    void executa(const QString& sql)
    {
        TQuery q;
        q.DatabaseName = "Check";
        q.SQL.setText(sql);
        q.ExecSQL();
    }

    // The two writers of files: the export and the certificate.
    struct Escritor {
        const char* nome;
        QStringList argumentos;  // the target goes after them
        const char* inicio;      // what the written bytes begin with
    };
    static std::vector<Escritor> escritores(const QString& conninfo)
    {
        return {{"export", {"export", "--company", "1", "--scope", "all", "--conninfo", conninfo, "--output"},
                 "id_equipamento_ctl_temperatura,"},
                {"certificate", {"certificate", "--id", "4", "--conninfo", conninfo, "--pdf"}, "%PDF-"}};
    }

    static TestDatabase* server;
    static QTemporaryDir* home;
    TDatabase check;
};
TestDatabase* SaidaFerramenta::server = nullptr;
QTemporaryDir* SaidaFerramenta::home = nullptr;

// What a target is decides how it is written: a device, a FIFO or a socket in
// place (never replaced by a file), a regular file whole and as it was (owner
// and mode), a link followed and kept. As root (an administrator's script) the
// files belong to another user and the devices are nodes of /dev/null's and
// /dev/full's made here, so that a fault replaces these and not the machine's;
// as anybody else, the files are his and the devices the machine's.
TEST_F(SaidaFerramenta, EachKindOfTargetIsWrittenAsItIs)
{
    const bool root = ehRoot();
    const uid_t dono = root ? kOutro : geteuid();
    const gid_t grupo = root ? kGrupoDoOutro : getegid();
    for (const Escritor& escritor : escritores(server->conninfo("vorel_admin"))) {
        QTemporaryDir pasta;
        const auto caminho = [&](const char* nome) {
            if (!root && QLatin1String(nome) == "null") return QStringLiteral("/dev/null");
            if (!root && QLatin1String(nome) == "full") return QStringLiteral("/dev/full");
            return pasta.filePath(nome);
        };
        if (root) {
            ASSERT_EQ(::mknod(QFile::encodeName(caminho("null")).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
            ASSERT_EQ(::mknod(QFile::encodeName(caminho("full")).constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
        }
        ASSERT_EQ(::mkfifo(QFile::encodeName(caminho("fifo")).constData(), 0600), 0);
        const int soquete = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un endereco {};
        endereco.sun_family = AF_UNIX;
        qstrncpy(endereco.sun_path, QFile::encodeName(caminho("socket")).constData(), sizeof endereco.sun_path);
        ASSERT_EQ(::bind(soquete, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
        grava(caminho("alheio"), "antigo", 0640, dono, grupo);
        grava(caminho("alvo"), "antigo", 0604, dono, grupo);
        ASSERT_TRUE(QFile::link("alvo", caminho("ligacao")));
        ASSERT_TRUE(QDir(pasta.path()).mkdir("pasta"));

        const struct {
            const char* alvo;
            int status;
            const char* erro;      // in the message, with the target's name
            char tipoDepois;
            bool escrito;          // the target (or the link's) holds the output
        } casos[] = {
            {"null", 0, "", 'c', false},
            {"full", 2, "No space left on device", 'c', false},
            {"fifo", 0, "", 'p', true},
            {"socket", 2, "No such device or address", 's', false},
            {"alheio", 0, "", 'f', true},
            {"ligacao", 0, "", 'l', true},
            {"novo", 0, "", 'f', true},
            {"pasta", 2, "Is a directory", 'd', false},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(escritor.nome) + " " + c.alvo);
            const QString alvo = caminho(c.alvo);
            std::optional<LeitorFifo> leitor;
            if (QLatin1String(c.alvo) == "fifo") leitor.emplace(alvo);
            const Saida r = run({escritor.argumentos + QStringList{alvo}});
            const QByteArray lido = leitor ? leitor->termina() : QByteArray();
            EXPECT_EQ(r.status, c.status) << r.err.toStdString();
            if (*c.erro) {
                EXPECT_TRUE(r.err.contains("cannot write " + alvo.toUtf8() + ": " + c.erro)) << r.err.toStdString();
            } else {
                EXPECT_FALSE(r.err.contains("vorel-afericao")) << r.err.toStdString();
            }
            EXPECT_EQ(tipo(alvo), c.tipoDepois);
            const QString destino = QLatin1String(c.alvo) == "ligacao" ? caminho("alvo") : alvo;
            if (QLatin1String(c.alvo) == "fifo") {
                EXPECT_TRUE(lido.startsWith(escritor.inicio));
            } else if (c.escrito) {
                EXPECT_TRUE(conteudo(destino).startsWith(escritor.inicio));
            }
        }
        // The file, and a link's target, went back to their owner with their mode.
        for (const auto& [nome, modo] : {std::pair{"alheio", 0640}, std::pair{"alvo", 0604}}) {
            const struct stat s = estado(caminho(nome));
            EXPECT_EQ(s.st_uid, dono) << nome;
            EXPECT_EQ(s.st_gid, grupo) << nome;
            EXPECT_EQ(s.st_mode & 07777, mode_t(modo)) << nome;
        }
        EXPECT_EQ(estado(caminho("novo")).st_uid, geteuid());
        ::close(soquete);
        // /dev/stdout and /dev/fd/1 are the standard output the tool was given, a
        // pipe or a file the shell opened: written as they are, never renamed over.
        const Saida cano = run({escritor.argumentos + QStringList{"/dev/stdout"}});
        EXPECT_EQ(cano.status, 0) << cano.err.toStdString();
        EXPECT_TRUE(cano.out.startsWith(escritor.inicio));
        const QString padrao = caminho("padrao");
        const Saida arquivo = run({escritor.argumentos + QStringList{"/dev/fd/1"}, {}, {}, padrao});
        EXPECT_EQ(arquivo.status, 0) << arquivo.err.toStdString();
        EXPECT_TRUE(conteudo(padrao).startsWith(escritor.inicio));
        // Nothing else was left in the folder: no temporary file of a failure.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                  root ? 10 : 8);
    }
}

// A file is handed back with what else it carried: its extended attributes (ACLs
// are some) go over to the new file, and a file of several names is refused, not
// parted from the others, which would keep the old bytes.
TEST_F(SaidaFerramenta, AReplacedFileKeepsItsAttributesAndItsOtherNames)
{
    const Escritor escritor = escritores(server->conninfo("vorel_admin")).front();
    QTemporaryDir pasta;
    const QString marcado = pasta.filePath("marcado"), duplo = pasta.filePath("duplo");
    grava(marcado, "antigo", 0644);
    grava(duplo, "antigo", 0644);
    ASSERT_EQ(::link(QFile::encodeName(duplo).constData(), QFile::encodeName(pasta.filePath("outro-nome")).constData()), 0);

    const bool temAtributos = ::setxattr(QFile::encodeName(marcado).constData(), "user.vorel", "lote-7", 6, 0) == 0;
    const Saida comAtributo = run({escritor.argumentos + QStringList{marcado}});
    EXPECT_EQ(comAtributo.status, 0) << comAtributo.err.toStdString();
    EXPECT_TRUE(conteudo(marcado).startsWith(escritor.inicio));
    if (temAtributos) {  // a file system without user attributes has none to keep
        char valor[16] {};
        EXPECT_EQ(::getxattr(QFile::encodeName(marcado).constData(), "user.vorel", valor, sizeof valor), 6);
        EXPECT_STREQ(valor, "lote-7");
    } else {
        EXPECT_EQ(errno, ENOTSUP);
    }

    const Saida comDoisNomes = run({escritor.argumentos + QStringList{duplo}});
    EXPECT_EQ(comDoisNomes.status, 2);
    EXPECT_TRUE(comDoisNomes.err.contains("cannot replace " + duplo.toUtf8() + ": it has 2 names (hard links)"))
        << comDoisNomes.err.toStdString();
    EXPECT_EQ(conteudo(duplo), "antigo");
    EXPECT_EQ(estado(duplo).st_nlink, 2u);
}

// A plain user: his own files are replaced as they were; a file he could not give
// back to its owner, or may not write, is left alone with a message that says why.
// Run by root, the tool runs as a user of no one through a relay to the test
// server's socket; run by anybody else, it runs as him, and another user's file is
// one he cannot make.
TEST_F(SaidaFerramenta, EachKindOfTargetIsWrittenAsItIsAsAPlainUser)
{
    const bool root = ehRoot();
    std::optional<Retransmissor> retransmissor;
    if (root) retransmissor.emplace(TestDatabase::socketDir());
    const QString conninfo = root ? QStringLiteral("host=%1 dbname=%2 user=vorel_admin").arg(retransmissor->pasta(), server->name())
                                  : server->conninfo("vorel_admin");
    const uid_t usuario = root ? kUsuario : geteuid();
    const gid_t grupoDoUsuario = root ? kUsuario : getegid();
    QTemporaryDir casa;
    ASSERT_EQ(::chown(QFile::encodeName(casa.path()).constData(), usuario, grupoDoUsuario), 0);
    const std::function<void()> comoUsuario = [] {
        const gid_t grupos[] = {kUsuario};
        if (::setgroups(1, grupos) != 0 || ::setgid(kUsuario) != 0 || ::setuid(kUsuario) != 0) ::_exit(99);
    };
    for (const Escritor& escritor : escritores(conninfo)) {
        QTemporaryDir pasta;
        ASSERT_EQ(::chown(QFile::encodeName(pasta.path()).constData(), usuario, grupoDoUsuario), 0);
        const auto caminho = [&](const char* nome) {
            if (!root && QLatin1String(nome) == "null") return QStringLiteral("/dev/null");
            if (!root && QLatin1String(nome) == "full") return QStringLiteral("/dev/full");
            return pasta.filePath(nome);
        };
        if (root) {
            for (const auto& [nome, menor] : {std::pair{"full", 7}, std::pair{"null", 3}}) {
                ASSERT_EQ(::mknod(QFile::encodeName(caminho(nome)).constData(), S_IFCHR | 0666, makedev(1, menor)), 0);
                ASSERT_EQ(::chmod(QFile::encodeName(caminho(nome)).constData(), 0666), 0);  // as the machine's are
            }
            grava(caminho("alheio"), "antigo", 0666, kOutro, kGrupoDoOutro);
        }
        ASSERT_EQ(::mkfifo(QFile::encodeName(caminho("fifo")).constData(), 0600), 0);
        ASSERT_EQ(::chown(QFile::encodeName(caminho("fifo")).constData(), usuario, grupoDoUsuario), 0);
        grava(caminho("meu"), "antigo", 0604, usuario, grupoDoUsuario);
        grava(caminho("somente-leitura"), "antigo", 0444, usuario, grupoDoUsuario);
        grava(caminho("alvo"), "antigo", 0640, usuario, grupoDoUsuario);
        ASSERT_TRUE(QFile::link("alvo", caminho("ligacao")));

        const struct {
            const char* alvo;
            int status;
            const char* erro;
            char tipoDepois;
        } casos[] = {
            {"meu", 0, "", 'f'},
            {"alheio", 2, "it belongs to user 54322, group 54323, and could not be given back to them", 'f'},
            {"somente-leitura", 2, "Permission denied", 'f'},
            {"full", 2, "No space left on device", 'c'},
            {"null", 0, "", 'c'},
            {"fifo", 0, "", 'p'},
            {"ligacao", 0, "", 'l'},
        };
        for (const auto& c : casos) {
            if (!root && QLatin1String(c.alvo) == "alheio") continue;
            SCOPED_TRACE(std::string(escritor.nome) + " " + c.alvo);
            const QString alvo = caminho(c.alvo);
            std::optional<LeitorFifo> leitor;
            if (QLatin1String(c.alvo) == "fifo") leitor.emplace(alvo);
            const Saida r = run({escritor.argumentos + QStringList{alvo}, {}, root ? comoUsuario : std::function<void()>(),
                                 {}, casa.path()});
            const QByteArray lido = leitor ? leitor->termina() : QByteArray();
            EXPECT_EQ(r.status, c.status) << r.err.toStdString();
            if (*c.erro) {
                EXPECT_TRUE(r.err.contains(c.erro)) << r.err.toStdString();
            }
            EXPECT_EQ(tipo(alvo), c.tipoDepois);
            if (QLatin1String(c.alvo) == "fifo") {
                EXPECT_TRUE(lido.startsWith(escritor.inicio));
            }
        }
        EXPECT_TRUE(conteudo(caminho("meu")).startsWith(escritor.inicio));
        EXPECT_EQ(estado(caminho("meu")).st_mode & 07777, 0604u);
        EXPECT_EQ(estado(caminho("meu")).st_uid, usuario);
        if (root) {
            EXPECT_EQ(conteudo(caminho("alheio")), "antigo");
            EXPECT_EQ(estado(caminho("alheio")).st_uid, kOutro);
        }
        EXPECT_EQ(conteudo(caminho("somente-leitura")), "antigo");
        EXPECT_TRUE(conteudo(caminho("alvo")).startsWith(escritor.inicio));
        EXPECT_EQ(estado(caminho("alvo")).st_mode & 07777, 0640u);
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                  root ? 8 : 5);
    }
}

// Every command that prints an answer exits 2 when the answer did not reach its
// reader: a full disk, a pipe whose reader went away. An auditor never gets a
// status without the words behind it.
TEST_F(SaidaFerramenta, AStandardOutputThatCannotBeWrittenIsAnError)
{
    const QString db = server->conninfo("vorel_admin");
    const QList<QStringList> comandos = {
        {"export", "--company", "1", "--scope", "all", "--conninfo", db},
        {"export", "--company", "1", "--scope", "all", "--format", "json", "--conninfo", db},
        {"due", "--company", "1", "--conninfo", db},
        {"drift", "--company", "1", "--format", "json", "--conninfo", db},
        {"history", "--id", "20", "--conninfo", db},
        {"history", "--id", "20", "--format", "csv", "--conninfo", db},
        {"history", "--verify", "--conninfo", db},
        {"verify", "not a certificate", "--conninfo", db},
        {"services"},
        {"services", "--interface", "ICargas", "--wsdl"},
        {"--help"},
        {"--version"},
    };
    // The standard output a pipe whose reader has gone.
    const auto leitorFechado = [] {
        int p[2];
        if (::pipe(p) != 0 || ::dup2(p[1], STDOUT_FILENO) < 0) ::_exit(99);
        ::close(p[0]);
        ::close(p[1]);
    };
    for (const QStringList& comando : comandos) {
        SCOPED_TRACE(comando.mid(0, 3).join(' ').toStdString());
        const Saida cheio = run({comando, {}, {}, "/dev/full"});
        EXPECT_EQ(cheio.status, 2) << cheio.err.toStdString();
        EXPECT_TRUE(cheio.err.contains("cannot write the standard output: No space left on device")) << cheio.err.toStdString();
        const Saida fechado = run({comando, {}, leitorFechado});
        EXPECT_EQ(fechado.status, 2) << fechado.err.toStdString();
        EXPECT_TRUE(fechado.err.contains("cannot write the standard output: Broken pipe")) << fechado.err.toStdString();
    }
}

// "Today" is the depot's: the workstation's zone decides the action icon of the
// list's rows (rule R5), the due list's days left and drift's default period,
// whatever the server's zone; the history's times are instants with their offset.
// The pairs with Etc/GMT+12 (UTC-12) and Pacific/Kiritimati (UTC+14) are always a
// day or two apart, whatever the hour the test runs at.
TEST_F(SaidaFerramenta, DatesAreTheWorkstationsWhateverTheServersZone)
{
    const QString db = server->conninfo("vorel_admin");
    const int transportadora = valor("select min(sequencial_transportadora) from vorel_ven.transportadora").toInt();
    executa(QStringLiteral("insert into vorel_fro.equipamento (codigo_equipamento, codigo_empresa, numero_placa, descricao)"
                           " values (9901, 1, 'ZNA-0001', 'Zona A'), (9902, 1, 'ZNA-0002', 'Zona B'),"
                           " (9903, 1, 'ZNA-0003', 'Zona C')"));
    const struct {
        const char *servidor, *estacao;
    } casos[] = {
        {"Pacific/Kiritimati", "America/Sao_Paulo"},
        {"America/Sao_Paulo", "Pacific/Kiritimati"},
        {"Pacific/Kiritimati", "Etc/GMT+12"},
        {"Etc/GMT+12", "Pacific/Kiritimati"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("server ") + c.servidor + ", workstation " + c.estacao);
        server->exec(QStringLiteral("ALTER DATABASE %1 SET timezone = '%2'").arg(server->name(), c.servidor));
        const QDate hoje = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(c.estacao)).date();
        // Company 1 checks every 30 days: A, 23 days ago, is at 76.7% of it (icon 1) and a
        // day later at 80% (icon 2); B, 24 days ago, at 80% and a day earlier at 76.7%.
        // C's four checks straddle the edges of the year up to today, each with its
        // own difference between display and thermometer (1, 2, 4, 8).
        executa("delete from vorel_fro.equipamento_ctl_temperatura where codigo_equipamento between 9901 and 9903");
        const struct {
            int id, veiculo;
            QDate data;
            int diferenca;
        } afericoes[] = {
            {990001, 9901, hoje.addDays(-23), 0},       {990002, 9902, hoje.addDays(-24), 0},
            {990003, 9903, hoje.addYears(-1).addDays(-1), 1}, {990004, 9903, hoje.addYears(-1), 2},
            {990005, 9903, hoje, 4},                    {990006, 9903, hoje.addDays(1), 8},
        };
        for (const auto& a : afericoes)
            executa(QStringLiteral("insert into vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura,"
                                   " codigo_empresa, codigo_equipamento, tipo_equipamento, data_conferencia,"
                                   " sequencial_transportadora, temperatura_veiculo, temperatura_termometro)"
                                   " values (%1, 1, %2, 1, '%3', %4, %5, 0)")
                        .arg(a.id)
                        .arg(a.veiculo)
                        .arg(a.data.toString(Qt::ISODate))
                        .arg(transportadora)
                        .arg(a.diferenca));
        QProcessEnvironment zona;
        zona.insert("TZ", c.estacao);

        const Saida lista = run({{"export", "--company", "1", "--scope", "latest", "--format", "json", "--conninfo", db}, zona});
        ASSERT_EQ(lista.status, 0) << lista.err.toStdString();
        std::map<int, int> icone;
        for (const QJsonValue& v : QJsonDocument::fromJson(lista.out).array())
            icone[v.toObject()["id_equipamento_ctl_temperatura"].toInt()] = v.toObject()["status_icone_acao"].toInt();
        EXPECT_EQ(icone[990001], 1);
        EXPECT_EQ(icone[990002], 2);

        const Saida vencimentos = run({{"due", "--company", "1", "--format", "json", "--conninfo", db}, zona});
        ASSERT_EQ(vencimentos.status, 0) << vencimentos.err.toStdString();
        std::map<int, int> diasRestantes;
        for (const QJsonValue& v : QJsonDocument::fromJson(vencimentos.out).array())
            diasRestantes[v.toObject()["codigo_equipamento"].toInt()] = v.toObject()["dias_restantes"].toInt();
        EXPECT_EQ(diasRestantes[9901], 7);
        EXPECT_EQ(diasRestantes[9902], 6);

        const Saida desvio = run({{"drift", "--company", "1", "--format", "json", "--conninfo", db}, zona});
        ASSERT_EQ(desvio.status, 0) << desvio.err.toStdString();
        QJsonObject c9903;
        for (const QJsonValue& v : QJsonDocument::fromJson(desvio.out).array())
            if (v.toObject()["codigo_equipamento"].toInt() == 9903) c9903 = v.toObject();
        EXPECT_EQ(c9903["afericoes"].toInt(), 2);       // a year ago and today
        EXPECT_EQ(c9903["maior_diferenca"].toInt(), 4);

        // The history: the instant the server recorded, with the workstation's offset.
        const qint64 epoca = valor("select CAST(floor(extract(epoch from min(data_hora)) * 1000) AS bigint)"
                                   " from vorel_fro.historico_afericao where id_equipamento_ctl_temperatura = 990001")
                                 .toLongLong();
        const int deslocamento = QTimeZone(c.estacao).offsetFromUtc(QDateTime::fromMSecsSinceEpoch(epoca));
        const Saida historico = run({{"history", "--id", "990001", "--format", "json", "--conninfo", db}, zona});
        ASSERT_EQ(historico.status, 0) << historico.err.toStdString();
        const QString quando = QJsonDocument::fromJson(historico.out).array().at(0).toObject()["data_hora"].toString();
        const QDateTime lido = QDateTime::fromString(quando, Qt::ISODate);
        EXPECT_EQ(lido.toMSecsSinceEpoch(), epoca) << quando.toStdString();
        EXPECT_EQ(lido.offsetFromUtc(), deslocamento) << quando.toStdString();
        const Saida texto = run({{"history", "--id", "990001", "--conninfo", db}, zona});
        EXPECT_TRUE(texto.out.startsWith("#")) << texto.out.toStdString();
        EXPECT_TRUE(texto.out.contains(QString(quando).replace('T', ' ').toUtf8())) << quando.toStdString()
            << texto.out.toStdString();
    }
    server->exec(QStringLiteral("ALTER DATABASE %1 RESET timezone").arg(server->name()));
}

// A numeric column keeps every digit from the server to the CSV and the JSON, and
// NaN and the infinities come as such, never as a missing value.
TEST_F(SaidaFerramenta, NumbersKeepEveryDigit)
{
    const struct {
        const char *odometro, *temperatura, *csvTemperatura, *jsonTemperatura;
    } casos[] = {
        {"12345678901234567890123", "123456789.123456789", "123456789.123456789", "123456789.123456789"},
        {"0.000000000000000000000000000001", "-18.50", "-18.50", "-18.50"},
        {"41676", "NaN", "NaN", "\"NaN\""},
        {"1", "-Infinity", "-Infinity", "\"-Infinity\""},  // no apostrophe: a number, not a formula
        {"1", "Infinity", "Infinity", "\"Infinity\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.odometro) + " " + c.temperatura);
        executa(QStringLiteral("update vorel_fro.equipamento_ctl_temperatura set odometro_horimetro = '%1',"
                               " temperatura_termometro = '%2' where id_equipamento_ctl_temperatura = 4")
                    .arg(c.odometro, c.temperatura));
        const QStringList comum = {"export", "--company", "1", "--scope", "all", "--id", "4", "--conninfo",
                                   server->conninfo("vorel_admin")};
        const Saida csv = run({comum});
        ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
        const QList<QByteArray> linhas = csv.out.split('\n');
        const QList<QByteArray> cabecalho = linhas[0].trimmed().split(','), linha = linhas[1].trimmed().split(',');
        EXPECT_EQ(linha[cabecalho.indexOf("odometro_horimetro")], c.odometro);
        EXPECT_EQ(linha[cabecalho.indexOf("temperatura_termometro")], c.csvTemperatura);
        const Saida json = run({comum + QStringList{"--format", "json"}});
        ASSERT_EQ(json.status, 0) << json.err.toStdString();
        EXPECT_TRUE(json.out.contains(QByteArray("\"odometro_horimetro\":") + c.odometro + ",")) << json.out.toStdString();
        EXPECT_TRUE(json.out.contains(QByteArray("\"temperatura_termometro\":") + c.jsonTemperatura + ","))
            << json.out.toStdString();
        QJsonParseError erro;
        QJsonDocument::fromJson(json.out, &erro);
        EXPECT_EQ(erro.error, QJsonParseError::NoError);
    }
}

// The history's text shows stored text on one line, escaped: a line break cannot
// start a record of its own, an escape sequence cannot reach the terminal, a
// backslash cannot pass for an escape. CSV and JSON keep the text as stored.
TEST_F(SaidaFerramenta, StoredTextCannotFakeTheHistorysStructure)
{
    const struct {
        QString guardado, mostrado;
    } casos[] = {
        {"linha 1\n#999  2026-01-01 00:00:00+00:00  root  EXCLUSAO\n    observacao: x -> y",
         "linha 1\\n#999  2026-01-01 00:00:00+00:00  root  EXCLUSAO\\n    observacao: x -> y"},
        {"\x1b[2J\x1b[31mvermelho", "\\u001b[2J\\u001b[31mvermelho"},
        {"a\rb\tc", "a\\rb\\tc"},
        {"barra \\n literal", "barra \\\\n literal"},
        {QString::fromUtf8("\u202Eetirw\u202C e \u2028 e \u0085 e \u009b"), "\\u202eetirw\\u202c e \\u2028 e \\u0085 e \\u009b"},
    };
    const QString db = server->conninfo("vorel_admin");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mostrado.toStdString());
        TQuery grava;
        grava.DatabaseName = "Check";
        grava.SQL.setText("update vorel_fro.equipamento_ctl_temperatura set observacao = :texto"
                          " where id_equipamento_ctl_temperatura = 6");
        grava.ParamByName("texto").setAsString(c.guardado);
        grava.ExecSQL();
        const Saida texto = run({{"history", "--id", "6", "--conninfo", db}});
        ASSERT_EQ(texto.status, 0) << texto.err.toStdString();
        const QString saida = QString::fromUtf8(texto.out);
        EXPECT_TRUE(saida.contains(": " + c.mostrado + "\n") || saida.contains("-> " + c.mostrado + "\n")) << texto.out.toStdString();
        // Every line is a record's or one of its fields'; nothing else reaches the terminal.
        for (const QString& linha : saida.split('\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(linha.startsWith("#") || linha.startsWith("    ")) << linha.toStdString();
        for (const QChar ch : saida)
            EXPECT_TRUE(ch == '\n' || (ch.unicode() >= 0x20 && ch.unicode() != 0x7f && !(ch.unicode() >= 0x80 && ch.unicode() <= 0x9f) &&
                                       ch.unicode() != 0x2028 && ch.unicode() != 0x202e && ch.unicode() != 0x202c))
                << "U+" << QString::number(ch.unicode(), 16).toStdString();
        const Saida json = run({{"history", "--id", "6", "--format", "json", "--conninfo", db}});
        ASSERT_EQ(json.status, 0);
        bool achou = false;
        for (const QJsonValue& v : QJsonDocument::fromJson(json.out).array())
            achou |= v.toObject()["valor_novo"].toString() == c.guardado;
        EXPECT_TRUE(achou);
    }
}

// The small refusals: an empty plate (which would mean every plate), numbers out of
// range, a control character in a setting, an empty override from the environment.
TEST_F(SaidaFerramenta, WhatCannotMeanWhatTheUserMeantIsRefused)
{
    QTemporaryDir pasta;
    const QString db = server->conninfo("vorel_admin");
    const QString ajustes = pasta.filePath("vorel.ini");
    grava(ajustes, "[Database]\nServerName=" + db.toUtf8() + "\x01" + "\n", 0600);
    const QString ajustesBons = pasta.filePath("bons.ini");
    grava(ajustesBons, "[Database]\nServerName=" + db.toUtf8() + "\n", 0600);
    QProcessEnvironment comControle, vazio, escape;
    comControle.insert("VOREL_SETTINGS", ajustes);
    vazio.insert("VOREL_SETTINGS", ajustesBons);
    vazio.insert("VOREL_SERVER_NAME", "");
    escape.insert("VOREL_SETTINGS", ajustesBons);
    escape.insert("VOREL_USER_NAME", "vorel_admin\x1b[2J");
    const struct {
        QStringList argumentos;
        QProcessEnvironment ambiente;
        const char* mensagem;
    } casos[] = {
        {{"export", "--company", "1", "--plate", "", "--conninfo", db}, {}, "--plate needs a plate"},
        {{"export", "--company", "1", "--plate", "   ", "--conninfo", db}, {}, "--plate needs a plate"},
        {{"certificate", "--company", "1", "--from", "2026-01-01", "--to", "2026-01-31", "--plate", "", "--pdf", "x.pdf"},
         {}, "--plate needs a plate"},
        {{"due", "--company", "1", "--within", "2147483647", "--conninfo", db}, {}, "--within needs an integer from 0 to 3650"},
        {{"export", "--company", "-1", "--conninfo", db}, {}, "--company needs an integer from 1 to 2147483647"},
        {{"history", "--id", "0", "--conninfo", db}, {}, "--id needs an integer from 1 to 2147483647"},
        {{"export", "--company", "1"}, comControle, "o valor de ServerName (linha 2) contém um caractere de controle"},
        {{"export", "--company", "1"}, escape, "The environment variable VOREL_USER_NAME holds a control character"},
        {{"export", "--company", "1"}, vazio, "VOREL_SERVER_NAME is set but empty"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const Saida r = run({c.argumentos, c.ambiente});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.mensagem))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}
