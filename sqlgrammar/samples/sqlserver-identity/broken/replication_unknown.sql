-- stops at 3:48 IDENTIFIER
create table branch (
    branch_id smallint identity (1, 1) not for replication,
    name varchar(40) not null
)
go
