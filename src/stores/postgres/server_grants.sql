-- The rights of the servers' role, granted by the schema's owner after
-- each migrate: no DDL, the audit table append-only.
GRANT SELECT ON schools, classes, teachers, assignments, schema_migrations TO calcuvane_server;
GRANT SELECT, INSERT, UPDATE, DELETE ON pupils, roster, throttles TO calcuvane_server;
GRANT SELECT, INSERT, DELETE ON history TO calcuvane_server;
GRANT UPDATE (code, has_roster) ON classes TO calcuvane_server;
GRANT INSERT ON audit TO calcuvane_server;
GRANT USAGE ON SEQUENCE history_id_seq, audit_id_seq TO calcuvane_server;
