/* dry_run_floor FOLDER: the least a dry run must do, as a bare C program with
 * none of our code: read the folder, keep the plain files, sort their names
 * and print a line each, "name TAB name TAB ok", the shape of velkaro-cli's
 * lines. The names go into one growing block and the lines out through one
 * buffer, as a careful C programmer would write it. bench_cli starts it as it
 * starts velkaro-cli. */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char* block;
static int ByName(const void* a, const void* b) { return strcmp(block + *(const size_t*)a, block + *(const size_t*)b); }

static char out[1 << 16];
static size_t used;
static int Put(const char* bytes, size_t n) {
  if (used + n > sizeof out) {
    if (write(1, out, used) != (ssize_t)used) return -1;
    used = 0;
  }
  memcpy(out + used, bytes, n);
  used += n;
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  DIR* dir = opendir(argv[1]);
  if (!dir) return 1;
  size_t count = 0, capacity = 1 << 14, size = 0, room = 1 << 20;
  size_t* starts = malloc(capacity * sizeof *starts);
  block = malloc(room);
  struct dirent* e;
  struct stat st;
  while ((e = readdir(dir))) {
    if (e->d_name[0] == '.') continue;
    if (e->d_type != DT_REG &&
        !((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) && fstatat(dirfd(dir), e->d_name, &st, 0) == 0 &&
          S_ISREG(st.st_mode)))
      continue;
    const size_t n = strlen(e->d_name) + 1;
    if (count == capacity) starts = realloc(starts, (capacity *= 2) * sizeof *starts);
    while (size + n > room) block = realloc(block, room *= 2);
    memcpy(block + size, e->d_name, n);
    starts[count++] = size;
    size += n;
  }
  closedir(dir);
  qsort(starts, count, sizeof *starts, ByName);
  for (size_t i = 0; i < count; ++i) {
    const char* name = block + starts[i];
    const size_t n = strlen(name);
    if (Put(name, n) || Put("\t", 1) || Put(name, n) || Put("\tok\n", 4)) return 1;
  }
  return write(1, out, used) == (ssize_t)used ? 0 : 1;
}
