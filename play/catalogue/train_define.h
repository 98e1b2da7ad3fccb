// The fixed catalogue of the 58 trains, in its significant order: the first 16 rows are
// unlocked from the start and the collection book shows the rows in this order.
//
//   const TrainParam* p = TrainDefine::Instance().getParam("Type55");  // none if unknown
//   std::vector<std::string> ids = TrainDefine::Instance().defaultTrainList();
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "play/catalogue/train_param.h"

namespace Velorin::Kivuto {

class TrainDefine {
public:
    static constexpr int kDefaultTrainCount = 16;

    // The one catalogue of the run, filled on first use.
    static TrainDefine& Instance();

    std::vector<TrainParam> trainParams;

    // Replaces the rows with the fixed table.
    void updateDefine();
    // The first row with this id, or none.
    const TrainParam* getParam(std::string_view searchid) const;
    // Ids of the rows unlocked from the start, in order.
    std::vector<std::string> defaultTrainList() const;
    // Ids of all rows, in order.
    std::vector<std::string> completeTrainList() const;

private:
    TrainDefine() { updateDefine(); }
};

}  // namespace Velorin::Kivuto
