CREATE TABLESPACE %DpoName
  %ForEachPhysProp() {
  %PhysPropName %PhysPropVal
};
