#pragma once
// The key texts a form keeps for the window that opens it (Key, Keys): Key
// holds the indices 0 to Keys, all empty after Keys is set; an index outside
// them is run-time error 9. Before Keys is first set there is no index.
#include <QString>
#include <vector>

class ChavesFormulario {
public:
    virtual ~ChavesFormulario() = default;

    QString Key(int indice) const;
    void setKey(int indice, const QString &valor);
    // The highest index of Key; setting it re-creates Key with indices 0 to n, all empty.
    int Keys() const { return int(m_key.size()) - 1; }
    virtual void setKeys(int n);

protected:
    std::vector<QString> m_key;
};
