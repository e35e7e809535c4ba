#include "OvaroArchive.h"

#include <utility>

void DMOvaroImageArchive::addImageURL(std::string url, std::string md5)
{
    image_url_list.push_back(DMOvaroImageURL{std::move(url), std::move(md5)});
}

void DMOvaroImageArchive::addImageURL(DMOvaroImageURL& image)
{
    image_url_list.push_back(image);
}

void OvaroGetArchiveToUpdateResponse::addArchive(DMOvaroImageArchive& archive)
{
    if (bound_list)
        bound_list->push_back(archive);
}
