#pragma once
// Saved live-view layouts, the map tree and its GIS sources, and video walls
// with their screens, windows and window stream strategies.

#include "OvaroRecord.h"

class OvaroLayout {
public:
    virtual ~OvaroLayout() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, user_id);
    OVARO_FIELD(std::string, layout_name);
    OVARO_FIELD(int, polling_time);
    OVARO_FIELD(int, layout_division_model);
    OVARO_FIELD(std::string, layout_note);
};

// One channel placed in a layout window.
struct OvaroLayoutChannelInfo_ST {
    int channel_id = ovaro::kUnset;
    int index = ovaro::kUnset;
    std::string channel_name;
};

class OvaroLayoutParameter {
public:
    virtual ~OvaroLayoutParameter() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, layout_id);
    OVARO_FIELD(int, channel_id);
    OVARO_FIELD(int, layout_division_index);
};

// A layout with the channels of several layouts, keyed by layout id.
class OvaroLayoutReques {
public:
    using ChannelMap = std::map<int, std::vector<OvaroLayoutChannelInfo_ST>>;

    OvaroLayout layout;
    ChannelMap channel_map;

    // Appends without any check: the same channel or index may appear twice.
    void addChannel(int layout_id, int channel_id, int index, const std::string& channel_name);
    // Replaces `out` with the layout's channels when the layout is known and
    // leaves it alone otherwise; returns the size of `out` afterwards.
    int getChannel(int layout_id, std::vector<OvaroLayoutChannelInfo_ST>& out) const;
};

class OvaroLocalMap {
public:
    virtual ~OvaroLocalMap() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, parent_map_id);
    OVARO_FIELD(std::string, local_map_name);
    OVARO_FIELD(std::string, local_map_url);
    OVARO_FIELD(int, local_map_width);
    OVARO_FIELD(int, local_map_height);
    OVARO_FIELD(double, local_map_postion_x);
    OVARO_FIELD(double, local_map_position_y);
    OVARO_FIELD(std::string, local_map_note);
    OVARO_FIELD(std::string, local_map_code);
    OVARO_FIELD(int, local_map_type);
    OVARO_FIELD(int, local_map_zoomlevel);

    // Carried for the platform; nothing in the client reads or writes them.
    double m_reserved_x = ovaro::kUnset;
    double m_reserved_y = ovaro::kUnset;
};

class OvaroMap {
public:
    virtual ~OvaroMap() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, local_map_id);
    OVARO_FIELD(std::string, map_name);
    OVARO_FIELD(std::string, map_address);
    OVARO_FIELD(std::string, map_coordinate);
    OVARO_FIELD(std::string, map_note);
    OVARO_FIELD(int, map_load_type);
    OVARO_FIELD(int, map_type);
};

class OvaroTvwallInfo {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, p_wall_no);
    OVARO_FIELD(std::string, p_wall_name);
    OVARO_FIELD(int, wall_row);
    OVARO_FIELD(int, wall_col);
};

class OvaroTvwallScreenInfo {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, p_wall_no);
    OVARO_FIELD(int, screen_no);
    OVARO_FIELD(double, screen_scale_x);
    OVARO_FIELD(double, screen_scale_y);
    OVARO_FIELD(double, screen_scale_w);
    OVARO_FIELD(double, screen_scale_h);
    OVARO_FIELD(std::string, channel_uid);
};

class OvaroTvwallWindowInfo {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, p_wall_no);
    OVARO_FIELD(int, p_win_no);
    OVARO_FIELD(double, win_scale_x);
    OVARO_FIELD(double, win_scale_y);
    OVARO_FIELD(double, win_scale_w);
    OVARO_FIELD(double, win_scale_h);
    OVARO_FIELD(int, win_layout);
    OVARO_FIELD(int, top_level);
    OVARO_FIELD(int, large_status);
    OVARO_FIELD(int, large_win_no);
};

class OvaroTvwallStreamStrategy {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, p_win_id);
    OVARO_FIELD(int, p_wall_no);
    OVARO_FIELD(int, p_win_no);
    OVARO_FIELD(int, p_win_sub_no);
    OVARO_FIELD(int, decoder_id);
    OVARO_FIELD(int, decoder_win_no);
    OVARO_FIELD(int, play_time);
    OVARO_FIELD(int, play_status);
    OVARO_FIELD(std::string, update_time);
};

class OvaroTvwallStreamLinkageStrategy {
public:
    OVARO_FIELD(int, id);
    OVARO_FIELD(int, strategy_id);
    OVARO_FIELD(std::string, channel_uid);
    OVARO_FIELD(int, stream_type);
};
