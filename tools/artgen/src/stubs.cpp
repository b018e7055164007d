/*
 * Four job collectors with empty bodies, so the job list they are given stays as it was.
 */
#include "jobs.h"
namespace art {
void add_item_jobs(const Json&, std::vector<Job>&) {}
void add_world_jobs(const Json&, std::vector<Job>&) {}
void add_ui_jobs(const Json&, std::vector<Job>&) {}
void add_sound_jobs(const Json&, std::vector<Job>&) {}
}  // namespace art
