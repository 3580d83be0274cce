-- stops at 6:1 CREATE
create table region (
    region_id char(2) not null,
    name varchar(30) not null
)
create unique clustered index region_x on region (region_id)
go
