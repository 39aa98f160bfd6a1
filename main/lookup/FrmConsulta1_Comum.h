#pragma once
// What the source files of FrmConsulta1 share (not for other code).
#include <QString>

namespace consulta1 {

inline const QString Todos = QStringLiteral("TODOS");
inline const QString DetalheProduto = QStringLiteral("Cadastro Detalhe do Produto");

// "", "*", "?" and "TODOS", in any case, list everything.
inline bool listaTudo(const QString &texto)
{
    const QString t = texto.toUpper();
    return t.isEmpty() || t == "*" || t == "?" || t == Todos;
}

} // namespace consulta1
