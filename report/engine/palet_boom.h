// The tree of groups, variables and tables that the layout editor's palette shows. Its nodes
// refer to the store's objects without owning them: the tree must not outlive the store.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/engine/opslag.h"

namespace report {

struct TPaletNode {
  std::string naam;
  TOpslagObject* object = nullptr;  // element, table or none (a group); not owned
  TPaletNode* ouder = nullptr;
  std::vector<std::unique_ptr<TPaletNode>> kinderen;

  TPaletNode* VoegToe(std::string kindNaam, TOpslagObject* kindObject) {
    auto node = std::make_unique<TPaletNode>();
    node->naam = std::move(kindNaam);
    node->object = kindObject;
    node->ouder = this;
    kinderen.push_back(std::move(node));
    return kinderen.back().get();
  }
};

}  // namespace report
