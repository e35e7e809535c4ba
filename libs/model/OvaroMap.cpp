#include "OvaroMap.h"

void OvaroLayoutReques::addChannel(int layout_id, int channel_id, int index, const std::string& channel_name)
{
    OvaroLayoutChannelInfo_ST entry;
    entry.channel_id = channel_id;
    entry.index = index;
    entry.channel_name = channel_name;
    channel_map[layout_id].push_back(std::move(entry));
}

int OvaroLayoutReques::getChannel(int layout_id, std::vector<OvaroLayoutChannelInfo_ST>& out) const
{
    auto it = channel_map.find(layout_id);
    if (it != channel_map.end() && &out != &it->second)
        out = it->second;
    return static_cast<int>(out.size());
}
