#pragma once

#include <vector>

#include "character/CatalogueFields.h"
#include "engine/Sprite.h"

// The picture catalogue that SpriteManager holds, one field per table of
// CatalogueFields.h. A record (cls_HaveEyeLine, ...) holds one table of pictures.
struct SpriteCatalogue {
#define VELUMI_CATALOGUE_NO_RECORD(field)
#define VELUMI_CATALOGUE_RECORD(field, Record, member) \
    struct Record {                                    \
        std::vector<engine::SpriteRef> member;         \
    };
    VELUMI_CATALOGUE_FIELDS(VELUMI_CATALOGUE_NO_RECORD, VELUMI_CATALOGUE_RECORD)
#undef VELUMI_CATALOGUE_RECORD
#undef VELUMI_CATALOGUE_NO_RECORD

#define VELUMI_CATALOGUE_PICTURES(field) std::vector<engine::SpriteRef> field;
#define VELUMI_CATALOGUE_RECORDS(field, Record, member) std::vector<Record> field;
    VELUMI_CATALOGUE_FIELDS(VELUMI_CATALOGUE_PICTURES, VELUMI_CATALOGUE_RECORDS)
#undef VELUMI_CATALOGUE_RECORDS
#undef VELUMI_CATALOGUE_PICTURES
};
