#pragma once
// Behaviour classes give a symbol's instances their frame actions. The registry maps a
// symbol name to a class; a family registers all its members from one table.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace huruf {

class Clip;

class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;
    // Runs each time the clip arrives at `frame` (its frame number over the whole clip).
    virtual void frameAction(Clip& self, int frame) = 0;
    // A named field that tools may read (the headless driver's state line); none by default.
    virtual std::optional<std::int32_t> field(std::string_view name) const {
        (void)name;
        return std::nullopt;
    }
};

using BehaviourFactory = std::function<std::unique_ptr<ClipBehaviour>()>;

class BehaviourRegistry {
public:
    // A second registration under the same symbol name is a programming error.
    void add(std::string symbol, BehaviourFactory factory);
    const BehaviourFactory* find(std::string_view symbol) const;
    std::size_t size() const { return m_factories.size(); }
    // Every registered symbol name, in order.
    std::vector<std::string> symbols() const;

    // The fields of the root clip's class that hosts report (the headless driver's state
    // line), in the order they are printed; the app names them, hosts know none.
    void reportFields(std::vector<std::string> names) { m_reportedFields = std::move(names); }
    const std::vector<std::string>& reportedFields() const { return m_reportedFields; }

    // Registers every row of a family: Row has a `symbol` member; Class is built from a row.
    template <class Class, class Row>
    void addFamily(std::span<const Row> rows) {
        for (const Row& row : rows) add(std::string(row.symbol), [&row] { return std::make_unique<Class>(row); });
    }

private:
    std::map<std::string, BehaviourFactory, std::less<>> m_factories;
    std::vector<std::string> m_reportedFields;
};

}  // namespace huruf
