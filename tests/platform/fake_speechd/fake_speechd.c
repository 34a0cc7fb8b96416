/* A stand-in for speech-dispatcher's client library that records every call for the tests. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <speech-dispatcher/libspeechd.h>

static char call_log[8192];
static int refuse_connections;
static int failing_says;
static int without_modules;
static SPDConnection fake_connection;
/* Message numbers grow across resets, as a daemon's do across its clients. */
static int last_message;
static int notified_events;

static void record(const char* text) {
  size_t used = strlen(call_log);
  snprintf(call_log + used, sizeof call_log - used, "%s;", text);
}

const char* fake_speechd_log(void) { return call_log; }

void fake_speechd_reset(int refuse, int fail_says) {
  call_log[0] = '\0';
  refuse_connections = refuse;
  failing_says = fail_says;
  without_modules = 0;
  notified_events = 0;
}

/* The daemon's notice that message `id` ended (SPD_EVENT_END) or was cancelled, sent when the client asked for it. */
void fake_speechd_finish(int id, int cancelled) {
  SPDCallback callback = cancelled ? fake_connection.callback_cancel : fake_connection.callback_end;
  int wanted = cancelled ? SPD_CANCEL : SPD_END;
  if ((notified_events & wanted) && callback != NULL) {
    callback((size_t)id, 1, cancelled ? SPD_EVENT_CANCEL : SPD_EVENT_END);
  }
}

/* The number the last spoken message got. */
int fake_speechd_last_message(void) { return last_message; }

int spd_set_notification_on(SPDConnection* connection, SPDNotification notification) {
  (void)connection;
  notified_events |= (int)notification;
  return 0;
}

/* A daemon that answers but has no output module to speak with. */
void fake_speechd_without_modules(void) { without_modules = 1; }

SPDConnection* spd_open2(const char* client_name, const char* connection_name, const char* user_name,
                         SPDConnectionMode mode, const SPDConnectionAddress* address, int autospawn,
                         char** error_result) {
  char line[256];
  (void)user_name;
  (void)address;
  snprintf(line, sizeof line, "open %s %s mode=%d autospawn=%d", client_name, connection_name, (int)mode, autospawn);
  record(line);
  if (refuse_connections) {
    *error_result = strdup("no daemon");
    return NULL;
  }
  return &fake_connection;
}

#ifndef FAKE_SPEECHD_WITHOUT_SAY
int spd_say(SPDConnection* connection, SPDPriority priority, const char* text) {
  char line[512];
  (void)connection;
  snprintf(line, sizeof line, "say %d %s", (int)priority, text);
  record(line);
  if (failing_says > 0) {
    --failing_says;
    return -1;
  }
  return ++last_message;
}
#endif

int spd_cancel(SPDConnection* connection) {
  (void)connection;
  record("cancel");
  return 0;
}

int spd_set_language(SPDConnection* connection, const char* language) {
  char line[64];
  (void)connection;
  snprintf(line, sizeof line, "language %s", language);
  record(line);
  return 0;
}

void spd_close(SPDConnection* connection) {
  (void)connection;
  record("close");
}

char** spd_list_modules(SPDConnection* connection) {
  char** modules = calloc(2, sizeof(char*));
  (void)connection;
  record("modules");
  if (!without_modules) modules[0] = strdup("logger");
  return modules;
}

void free_spd_modules(char** modules) {
  for (char** m = modules; *m != NULL; ++m) free(*m);
  free(modules);
}
